// The targets of tweens: starting each kind, reading its start value and
// writing its value. The update and the operations are in TweenEngine.cpp.

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenEngine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Reads the first three floats of a record. The record helpers only reinterpret positions in v[8],
// so the caller must pick the offset that fits the kind; a wrong one reads another field without
// any error.
Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
void Put(float* v, Vec3 p) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
}
Quat ToQuat(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void Put(float* v, Quat q) {
    v[0] = q.x;
    v[1] = q.y;
    v[2] = q.z;
    v[3] = q.w;
}
float& Axis(Vec3& p, uint32_t axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// q^n for a whole n, through the axis and angle of q.
Quat Power(Quat q, int n) {
    // A quaternion and its negative are the same rotation. Flipping to w >= 0 picks the turn of at
    // most 180 degrees, so the power repeats the short way round. For 90 degrees about y, w is
    // 0.7071 and half is 45 degrees, so n = 3 gives a turn of 270 degrees. A negative n turns
    // back.
    q = q.Normalized();
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    float half = std::acos(std::clamp(q.w, -1.0f, 1.0f));
    float s = std::sin(half);
    // Almost no turn means no usable axis: the division below would blow up, so a default Quat is
    // returned.
    if (s < 1e-6f) return {};
    Vec3 axis{q.x / s, q.y / s, q.z / s};
    return Quat::AngleAxis(2 * half * kRad2Deg * static_cast<float>(n), axis);
}

}  // namespace

uint32_t TweenEngine::NewTransformTween(Kind kind, Transform* t, float duration) {
    uint32_t i = NewTween(kind, t->Id(), duration);
    // Relies on the order of Kind: the scalar kinds come before Position, keep start and change in
    // the hot record and need ref.a free for the axis. A new vector kind must be placed from
    // Position on, or it gets no record and would write to slot 0.
    if (kind >= Kind::Position) hot_[i].target.ref.a = vecs_.Add();
    return i;
}

// ---------------------------------------------------------------- starting tweens

Tween TweenEngine::Value(float* value, const Object* owner, float to, float duration) {
    if (!value || !owner) {
        world_.log().Write("Tweens: a value tween needs a value and an owner");
        return {};
    }
    uint32_t i = NewTween(Kind::FloatPtr, owner->Id(), duration);
    hot_[i].target.value = value;
    // Until the first update `change` holds the target itself; ReadStart turns it into a
    // difference. The pointer is only checked for null here, so the float must live as long as its
    // owner.
    hot_[i].change = to;
    return Handle(i);
}

Tween TweenEngine::Value(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
    if (!owner || !get || !set) {
        world_.log().Write("Tweens: a value tween needs an owner, a getter and a setter");
        return {};
    }
    uint32_t i = NewTween(Kind::FloatFn, owner->Id(), duration);
    uint32_t a = accessors_.Add();
    // A freed slot keeps its emptied box, so only a slot used for the first time allocates one.
    if (!accessors_[a]) accessors_[a] = std::make_unique<Accessors>();
    accessors_[a]->getFloat = std::move(get);
    accessors_[a]->setFloat = std::move(set);
    hot_[i].target.ref.b = a;
    hot_[i].change = to;
    return Handle(i);
}

Tween TweenEngine::Tint(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                        float duration) {
    if (!owner || !get || !set) {
        world_.log().Write("Tweens: a colour tween needs an owner, a getter and a setter");
        return {};
    }
    uint32_t i = NewTween(Kind::Tint, owner->Id(), duration);
    uint32_t a = accessors_.Add();
    if (!accessors_[a]) accessors_[a] = std::make_unique<Accessors>();
    accessors_[a]->getColor = std::move(get);
    accessors_[a]->setColor = std::move(set);
    // Tint is the one kind that needs both records: ref.a for the colours, ref.b for the
    // functions. v[0..3] stays open for the start colour, which ReadStart or SetFromAt fills in.
    uint32_t v = vecs_.Add();
    float* d = vecs_[v].v;
    d[4] = to.r;
    d[5] = to.g;
    d[6] = to.b;
    d[7] = to.a;
    hot_[i].target.ref.a = v;
    hot_[i].target.ref.b = a;
    return Handle(i);
}

Tween TweenEngine::Fade(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                        float duration) {
    if (!owner || !get || !set) {
        world_.log().Write("Tweens: a fade needs an owner, a getter and a setter");
        return {};
    }
    // Alpha counts as a scalar kind, so it takes no vector record. Only the alpha is stored; the
    // other channels are read afresh at each write.
    uint32_t i = NewTween(Kind::Alpha, owner->Id(), duration);
    uint32_t a = accessors_.Add();
    if (!accessors_[a]) accessors_[a] = std::make_unique<Accessors>();
    accessors_[a]->getColor = std::move(get);
    accessors_[a]->setColor = std::move(set);
    hot_[i].target.ref.b = a;
    hot_[i].change = alpha;
    return Handle(i);
}

Tween TweenEngine::Move(Transform* t, Vec3 to, float duration, Space space) {
    if (!t) return {};
    uint32_t i = NewTransformTween(space == Space::World ? Kind::Position : Kind::LocalPosition, t, duration);
    Put(vecs_[hot_[i].target.ref.a].v + 3, to);
    return Handle(i);
}

Tween TweenEngine::MoveAxis(Transform* t, int axis, float to, float duration, Space space) {
    // The axis is checked here because Axis() takes every value other than 0 and 1 as z.
    if (!t || axis < 0 || axis > 2) return {};
    uint32_t i = NewTransformTween(space == Space::World ? Kind::Axis : Kind::LocalAxis, t, duration);
    // For the axis kinds ref.a is the axis number, not a vector record, so it must not be used as
    // an index into vecs_.
    hot_[i].target.ref.a = static_cast<uint32_t>(axis);
    hot_[i].change = to;
    return Handle(i);
}

Tween TweenEngine::Scale(Transform* t, Vec3 to, float duration) {
    if (!t) return {};
    uint32_t i = NewTransformTween(Kind::Scale, t, duration);
    Put(vecs_[hot_[i].target.ref.a].v + 3, to);
    return Handle(i);
}

Tween TweenEngine::ScaleAxis(Transform* t, int axis, float to, float duration) {
    if (!t || axis < 0 || axis > 2) return {};
    uint32_t i = NewTransformTween(Kind::ScaleAxis, t, duration);
    hot_[i].target.ref.a = static_cast<uint32_t>(axis);
    hot_[i].change = to;
    return Handle(i);
}

Tween TweenEngine::Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode, Space space) {
    if (!t) return {};
    bool world = space == Space::World;
    // Shortest blends between two orientations, so it cannot show more than half a turn. The other
    // modes blend the angles themselves: from 0 to 720 degrees they spin twice.
    Kind kind = mode == RotateMode::Shortest ? (world ? Kind::Rotation : Kind::LocalRotation)
                                             : (world ? Kind::Euler : Kind::LocalEuler);
    uint32_t i = NewTransformTween(kind, t, duration);
    // The quaternion kinds need v[0..3] for the start, so their target angles begin at 4; the
    // Euler kinds use the 3 + 3 layout.
    Put(vecs_[hot_[i].target.ref.a].v + (mode == RotateMode::Shortest ? 4 : 3), euler);
    return Handle(i);
}

Tween TweenEngine::Jump(Transform* t, Vec3 end, float height, int jumps, float duration, Space space) {
    if (!t) return {};
    uint32_t i = NewTransformTween(space == Space::World ? Kind::Jump : Kind::LocalJump, t, duration);
    float* d = vecs_[hot_[i].target.ref.a].v;
    Put(d + 3, end);
    d[6] = height;
    // At least one jump: with 0 the sine in Apply would stay 0 and the height would have no
    // effect.
    d[7] = static_cast<float>(std::max(1, jumps));
    return Handle(i);
}

// ---------------------------------------------------------------- values
//
// Vector records, before the start / after it:
//   Position, LocalPosition, Scale, Euler, LocalEuler: v[0..2] from / start, v[3..5] to / change
//   Jump, LocalJump: the same, plus v[6] height and v[7] number of jumps
//   Rotation, LocalRotation: v[0..3] from / start quaternion, v[4..6] to angles / v[4..7] end quaternion
//   Tint: v[0..3] from / start colour, v[4..7] to / change

void TweenEngine::ReadStart(uint32_t i, Object* owner) {
    // Fixes the start and turns the stored target into a change. With a current value of 2 and a
    // target of 10, start is 2 and change 8; with SetRelative change stays 10 and the end is 12;
    // with From(5) start is 5 and change 5. It must run once per stored target, as a second pass
    // would subtract the start again.
    Hot& h = hot_[i];
    const bool from = h.flags & kFrom, relative = h.flags & kRelative;
    Transform* t = OwnedByTransform(h.kind) ? static_cast<Transform*>(owner) : nullptr;
    auto scalar = [&](float current) {
        Hot& s = hot_[i];  // a getter may have grown the pool
        if (!from) s.start = current;
        if (!relative) s.change -= s.start;
    };
    switch (h.kind) {
        case Kind::FloatPtr: scalar(*h.target.value); return;
        case Kind::FloatFn: scalar(accessors_[h.target.ref.b]->getFloat()); return;
        case Kind::Alpha: scalar(accessors_[h.target.ref.b]->getColor().a); return;
        case Kind::Axis: {
            Vec3 p = t->Position();
            scalar(Axis(p, h.target.ref.a));
            return;
        }
        case Kind::LocalAxis: {
            Vec3 p = t->LocalPosition();
            scalar(Axis(p, h.target.ref.a));
            return;
        }
        case Kind::ScaleAxis: {
            Vec3 p = t->LocalScale();
            scalar(Axis(p, h.target.ref.a));
            return;
        }
        case Kind::Tint: {
            Color c = accessors_[h.target.ref.b]->getColor();
            // The getter is user code and may start tweens, which can move both hot_ and vecs_.
            // Both are therefore looked up after the call, and `h` is not used again.
            float* d = vecs_[hot_[i].target.ref.a].v;
            if (!from) {
                d[0] = c.r;
                d[1] = c.g;
                d[2] = c.b;
                d[3] = c.a;
            }
            if (!relative)
                for (int k = 0; k < 4; ++k) d[4 + k] -= d[k];
            return;
        }
        case Kind::Rotation:
        case Kind::LocalRotation: {
            float* d = vecs_[h.target.ref.a].v;
            if (!from) Put(d, h.kind == Kind::Rotation ? t->Rotation() : t->LocalRotation());
            // Taken as a copy before v[4..7] is overwritten: the three target angles there become
            // a four-part end quaternion. A relative turn is added in Euler angles, so a start at
            // yaw 90 plus 45 ends at yaw 135, and a relative 360 ends on the start orientation.
            Quat q0 = ToQuat(d).Normalized();
            Vec3 to = ToVec(d + 4);
            Put(d, q0);
            Put(d + 4, Quat::FromEuler(relative ? q0.ToEuler() + to : to));
            return;
        }
        default: {  // the vector kinds
            float* d = vecs_[h.target.ref.a].v;
            if (!from) {
                switch (h.kind) {
                    case Kind::Position:
                    case Kind::Jump: Put(d, t->Position()); break;
                    case Kind::LocalPosition:
                    case Kind::LocalJump: Put(d, t->LocalPosition()); break;
                    case Kind::Scale: Put(d, t->LocalScale()); break;
                    case Kind::Euler: Put(d, t->EulerAngles()); break;
                    default: Put(d, t->LocalEulerAngles()); break;
                }
            }
            if (!relative)
                for (int k = 0; k < 3; ++k) d[3 + k] -= d[k];
            return;
        }
    }
}

// `t` is the linear progress of the loop and `v` the value from the curve. Only the arc of a jump
// uses `t`. `v` is not clamped, so a curve that goes past 1 overshoots the end value.
void TweenEngine::Apply(uint32_t i, Object* owner, float t, float v) {
    Hot& h = hot_[i];
    Transform* tr = OwnedByTransform(h.kind) ? static_cast<Transform*>(owner) : nullptr;
    // Start 2 and change 8 give 6 at v = 0.5. The value is worked out before any getter or setter
    // runs, since those may move the hot records. Only the scalar cases use it.
    const float x = h.start + h.change * v;
    switch (h.kind) {
        case Kind::FloatPtr: *h.target.value = x; return;
        case Kind::FloatFn: accessors_[h.target.ref.b]->setFloat(x); return;
        case Kind::Alpha: {
            // This reference survives a getter that starts tweens: the pool may move its pointers,
            // but the boxed Accessors stay where they are.
            Accessors& a = *accessors_[h.target.ref.b];
            Color c = a.getColor();
            c.a = x;
            a.setColor(c);
            return;
        }
        case Kind::Axis: {
            // Reading the whole position and replacing one part lets tweens on different axes of
            // one transform run side by side, each keeping what the other wrote.
            Vec3 p = tr->Position();
            Axis(p, h.target.ref.a) = x;
            tr->SetPosition(p);
            return;
        }
        case Kind::LocalAxis: {
            Vec3 p = tr->LocalPosition();
            Axis(p, h.target.ref.a) = x;
            tr->SetLocalPosition(p);
            return;
        }
        case Kind::ScaleAxis: {
            Vec3 p = tr->LocalScale();
            Axis(p, h.target.ref.a) = x;
            tr->SetLocalScale(p);
            return;
        }
        case Kind::Tint: {
            const float* d = vecs_[h.target.ref.a].v;
            Color c{d[0] + d[4] * v, d[1] + d[5] * v, d[2] + d[6] * v, d[3] + d[7] * v};
            accessors_[h.target.ref.b]->setColor(c);
            return;
        }
        case Kind::Rotation:
        case Kind::LocalRotation: {
            const float* d = vecs_[h.target.ref.a].v;
            Quat q = Quat::Slerp(ToQuat(d), ToQuat(d + 4), v);
            if (h.kind == Kind::Rotation) tr->SetRotation(q);
            else tr->SetLocalRotation(q);
            return;
        }
        default: {
            const float* d = vecs_[h.target.ref.a].v;
            Vec3 p = ToVec(d) + ToVec(d + 3) * v;
            switch (h.kind) {
                case Kind::Position: tr->SetPosition(p); return;
                case Kind::LocalPosition: tr->SetLocalPosition(p); return;
                case Kind::Scale: tr->SetLocalScale(p); return;
                case Kind::Euler: tr->SetEulerAngles(p); return;
                case Kind::LocalEuler: tr->SetLocalEulerAngles(p); return;
                // The path to the end follows the curve while the arc is added on top. With height
                // 2 and 2 jumps, t = 0.25 is the first peak (+2), t = 0.5 a landing and t = 0.75
                // the second peak, where fabs turns the negative half of the sine upwards.
                default: {
                    // Arcs run on linear time; at the ends they are exactly 0.
                    if (t > 0 && t < 1) p.y += d[6] * std::fabs(std::sin(kPi * d[7] * t));
                    if (h.kind == Kind::Jump) tr->SetPosition(p);
                    else tr->SetLocalPosition(p);
                    return;
                }
            }
        }
    }
}

void TweenEngine::ShiftStart(uint32_t i, int loops) {
    Hot& h = hot_[i];
    // Before the start is read the record still holds the target instead of a change, so shifting
    // by it would give a wrong start.
    if (loops == 0 || !(h.flags & kStarted)) return;
    const auto n = static_cast<float>(loops);
    if (h.kind < Kind::Position) {
        // Start 2 and change 8 shifted by 3 loops give start 26; the change stays the same, so the
        // next loop ends at 34. A negative count shifts back.
        h.start += h.change * n;
        return;
    }
    float* d = vecs_[h.target.ref.a].v;
    if (h.kind == Kind::Rotation || h.kind == Kind::LocalRotation) {
        Quat q0 = ToQuat(d), q1 = ToQuat(d + 4);
        // The turn that leads from start to end, repeated `loops` times and applied to both ends.
        // A tween from 0 to 90 degrees shifted by one loop runs from 90 to 180. Normalizing keeps
        // rounding errors from building up over many loops.
        Quat step = Power(q1 * q0.Inverse(), loops);
        Put(d, (step * q0).Normalized());
        Put(d + 4, (step * q1).Normalized());
    } else {
        // `count` is also the offset of the change: 4 for colours, 3 for vectors. The height and
        // number of jumps in v[6] and v[7] stay untouched.
        int count = h.kind == Kind::Tint ? 4 : 3;
        for (int k = 0; k < count; ++k) d[k] += d[count + k] * n;
    }
}

void TweenEngine::SetFromAt(uint32_t i, const float* value, int count) {
    Hot& h = hot_[i];
    if (h.flags & kStarted) return;  // the start is already taken
    // Rotations take three values, as From is given in Euler angles even where the record holds a
    // quaternion.
    const int wanted = h.kind < Kind::Position ? 1 : h.kind == Kind::Tint ? 4 : 3;
    if (count != wanted) {
        world_.log().Write("Tweens: From was given a value that does not fit the tween's target; ignored");
        return;
    }
    // Makes ReadStart keep this start instead of reading the target. A refused value leaves the
    // flag unset, so the tween starts from the current value as usual.
    h.flags |= kFrom;
    if (count == 1) {
        h.start = value[0];
        return;
    }
    float* d = vecs_[h.target.ref.a].v;
    if (h.kind == Kind::Rotation || h.kind == Kind::LocalRotation)
        Put(d, Quat::FromEuler({value[0], value[1], value[2]}));
    else std::copy(value, value + count, d);
}

}  // namespace engine
