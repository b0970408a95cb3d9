/*
 * Animates floats, colours and transform values over time for one world. Starting a tween takes a
 * slot in the parallel hot_ and cold_ arrays and appends it to order_; vectors, accessors and
 * callbacks sit in pools reached by index. Update walks order_, with a short path for tweens
 * inside a loop and Step for delays, start values, loop ends and callbacks. User code run from
 * there may start, restart or kill tweens, so generations are checked and records fetched again
 * afterwards. Removal only marks a slot; Compact recycles it once no loop is walking order_.
 */
#include "TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "Transform.h"
#include "World.h"

namespace engine {
namespace {

// Loop ends and delay ends are taken within 1e-6 of a loop's length, or of a
// second for delays, so that sums of frame deltas land on the frame they should.
constexpr double kEps = 1e-6;
// A callback chain of zero-duration tweens would otherwise never leave the phase.
constexpr size_t kMaxStartedPerPhase = 1 << 16;
// A tiny duration against a long frame: the loops beyond this are dropped.
constexpr int kMaxLoopsPerUpdate = 1000;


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
// Gives a reference into p, so callers change their own copy of the vector and write it back. An
// index above 1 means z.
float& Axis(Vec3& p, uint32_t axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// q^n for a whole n, through the axis and angle of q.
Quat Power(Quat q, int n) {
    q = q.Normalized();
    // q and -q are the same rotation. With w at or above 0 the half angle is at most 90 degrees,
    // so the step turns the short way round.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    float half = std::acos(std::clamp(q.w, -1.0f, 1.0f));
    float s = std::sin(half);
    // With almost no angle the axis below would come from dividing by nearly zero.
    if (s < 1e-6f) return {};
    Vec3 axis{q.x / s, q.y / s, q.z / s};
    // A step of 30 degrees with n = 3 gives 90 about the same axis, and n = -2 gives -60.
    return Quat::AngleAxis(2 * half * kRad2Deg * static_cast<float>(n), axis);
}

}  // namespace

// ---------------------------------------------------------------- pools

template <class T>
uint32_t TweenEngine::Pool<T>::Add() {
    if (!free_.empty()) {
        // The slot freed last goes out first; Free has already reset it.
        uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    items_.emplace_back();
    // Freeing must not allocate: it runs inside the update.
    if (free_.capacity() < items_.capacity()) free_.reserve(items_.capacity());
    return static_cast<uint32_t>(items_.size() - 1);
}

template <class T>
void TweenEngine::Pool<T>::Free(uint32_t i) {
    // Index 0 stands for "no record", so an unset slot number can be passed here.
    if (i == 0) return;
    if constexpr (std::is_same_v<T, std::unique_ptr<Accessors>>) {
        if (items_[i]) *items_[i] = Accessors{};  // keep the box for the next user
    } else {
        // Resetting now lets go of whatever a callback captured, instead of holding it until the
        // slot is used again.
        items_[i] = T{};
    }
    free_.push_back(i);
}

// ---------------------------------------------------------------- life

TweenEngine::TweenEngine(World& world) : world_(world), idNames_{""} {
    std::fill(std::begin(defaultCurves_), std::end(defaultCurves_), uint8_t{0xFF});
    InternCurve(Ease::Linear, 0);  // curve 0, also the fallback when the table is full
    defaultCurve_ = DefaultCurve(defaultEase_);
    engines_.push_back(this);
    // Counts from 1: the first engine has serial 1 and sits at index 0.
    serial_ = static_cast<uint32_t>(engines_.size());
    lastPhaseFrame_ = Frame();
}

// Nulls the entry instead of erasing it, so the serials of later engines still lead to their own
// entries.
TweenEngine::~TweenEngine() { engines_[serial_ - 1] = nullptr; }

uint64_t TweenEngine::Frame() const { return world_.time().frameCount; }

TweenEngine::Footprint TweenEngine::StorageFootprint() {
    // Sizes of single records, in bytes, not totals in use.
    return {sizeof(Hot), sizeof(Cold), sizeof(uint32_t), sizeof(TweenCallback), sizeof(VecData),
            sizeof(Accessors) + sizeof(std::unique_ptr<Accessors>)};
}

// Turns a slot and generation into an index, or -1 when that tween is gone. Finding the owner
// destroyed removes the tween on the spot, so this lookup can change state.
int64_t TweenEngine::Live(uint32_t index, uint32_t generation) {
    if (index >= hot_.size()) return -1;
    Hot& h = hot_[index];
    if (h.generation != generation || !(h.flags & kAlive)) return -1;
    if (!ObjectRegistry::Find(h.owner)) {
        Remove(index);
        return -1;
    }
    return index;
}

// Reuses a freed slot or grows the arrays, then appends to order_, which makes creation order the
// update order. It compacts first only when busy_ is 0, because a loop over order_ may otherwise
// be running.
uint32_t TweenEngine::NewTween(Kind kind, ObjectId owner, float duration) {
    if (free_.empty() && dead_ > 0 && busy_ == 0) Compact();
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(hot_.size());
        // One index serves both arrays, so they grow together. Growth can move the records:
        // references into them do not outlast the making of a tween.
        hot_.emplace_back();
        cold_.emplace_back();
        if (free_.capacity() < hot_.capacity()) free_.reserve(hot_.capacity());
    }
    Hot& h = hot_[i];
    // Carried over the reset, so handles to the slot's earlier tween do not match the new one.
    uint32_t generation = h.generation;
    h = Hot{};
    h.generation = generation;
    h.owner = owner;
    // kWaiting is set even without a delay: the end of the wait is where Step reads the start
    // value.
    h.flags = kAlive | kPlaying | kAutoKill | kWaiting;
    if (duration > 0)
        h.rate = 1 / duration;
    else
        h.flags |= kInstant;  // zero, negative and NaN durations
    h.kind = kind;
    h.curve = defaultCurve_;
    cold_[i] = Cold{};
    BeginTiming(i);
    order_.push_back(i);
    ++live_;
    return i;
}

// Kinds from Position on keep their numbers in a vector record. The kinds before it need none, and
// the axis kinds use ref.a for the axis number instead.
uint32_t TweenEngine::NewTransformTween(Kind kind, Transform* t, float duration) {
    uint32_t i = NewTween(kind, t->Id(), duration);
    if (kind >= Kind::Position) hot_[i].target.ref.a = vecs_.Add();
    return i;
}

// Decides whether the next delta counts. A tween started before this frame's update is marked
// kFresh and gets a delta of 0 there, as that delta covers time before the start. One started
// after the update takes the next frame's delta in full.
void TweenEngine::BeginTiming(uint32_t i) {
    Hot& h = hot_[i];
    if (inPhase_) {
        // Cleared by its update later in this phase; if that update has
        // already happened, the end of the phase clears it.
        h.flags |= kFresh;
        phaseFresh_.push_back(i);
    } else if (Frame() != lastPhaseFrame_) {
        h.flags |= kFresh;
    } else {
        h.flags &= ~kFresh;
    }
}

// Ends a tween without running its callbacks. Cleared flags make Update pass over the slot, and
// the raised generation outdates its handles. A second call does nothing, so the counts stay
// right.
void TweenEngine::Remove(uint32_t i) {
    Hot& h = hot_[i];
    if (!(h.flags & kAlive)) return;
    h.flags = 0;
    // Generation 0 is skipped when the counter wraps.
    if (++h.generation == 0) h.generation = 1;
    --live_;
    ++dead_;
    // The slot and its records are recycled by Compact: a getter, setter or
    // callback of this tween may still be running.
}

// Packs the live entries to the front of order_ in their old order, and returns dead slots and
// their pool records. Positions in order_ shift, so callers test busy_ before calling.
void TweenEngine::Compact() {
    size_t w = 0;
    for (uint32_t i : order_) {
        Hot& h = hot_[i];
        if (h.flags & kAlive) {
            order_[w++] = i;
            continue;
        }
        Cold& c = cold_[i];
        callbacks_.Free(c.onComplete);
        callbacks_.Free(c.onStep);
        c.onComplete = c.onStep = 0;
        if (h.kind >= Kind::Position) vecs_.Free(h.target.ref.a);
        // A Tint has a vector record as well as accessors, so both are freed for it.
        if (h.kind == Kind::FloatFn || h.kind == Kind::Alpha || h.kind == Kind::Tint) accessors_.Free(h.target.ref.b);
        h.target.value = nullptr;
        free_.push_back(i);
    }
    order_.resize(w);
    dead_ = 0;
}

// Maps id text to a small number, with 0 for no id. Recent lookups are matched by address and
// length before the map is searched; the text is compared too, since a buffer may since have been
// filled with another id.
uint16_t TweenEngine::InternId(std::string_view id) {
    if (id.empty()) return 0;
    for (const RecentId& r : recentIds_)
        if (r.data == id.data() && r.size == id.size() && idNames_[r.id] == id) return r.id;
    // The recent entries form a ring, so each miss overwrites the oldest one.
    RecentId& recent = recentIds_[nextRecent_++ % std::size(recentIds_)];
    if (auto it = ids_.find(id); it != ids_.end()) {
        recent = {id.data(), id.size(), it->second};
        return it->second;
    }
    // The empty name takes number 0, which leaves 1 to 65535 for real ids. Past that the tween
    // goes without an id.
    if (idNames_.size() > UINT16_MAX) {
        world_.log().Write("Tweens: too many distinct tween ids; \"" + std::string(id) + "\" is not set");
        return 0;
    }
    auto n = static_cast<uint16_t>(idNames_.size());
    idNames_.emplace_back(id);
    ids_.emplace(std::string(id), n);
    recent = {id.data(), id.size(), n};
    return n;
}

// Searches without adding, so asking for an unknown id uses up no number.
uint16_t TweenEngine::FindId(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? 0 : it->second;
}

// Gives the even index of a forward curve, adding it and its twin if they are new. Default
// parameters go through a table indexed by ease, others through a search of the forward curves.
uint8_t TweenEngine::InternCurve(Ease ease, float param) {
    const bool isDefault = param == DefaultEaseParam(ease);
    const auto e = static_cast<size_t>(ease);
    if (isDefault && defaultCurves_[e] != 0xFF) return defaultCurves_[e];
    if (!isDefault)
        for (size_t k = 0; k < curves_.size(); k += 2)
            if (curves_[k].GetEase() == ease && curves_[k].Param() == param) return static_cast<uint8_t>(k);
    // 0xFF marks an empty table entry, so it can't be an index. The table stops at 254 curves, or
    // 127 pairs, and later requests get curve 0.
    if (curves_.size() + 2 >= 0xFF) {
        world_.log().Write("Tweens: too many distinct ease parameters; Linear is used");
        return 0;
    }
    // Each curve sits beside its backwards twin, so a Yoyo turn is curve ^ 1.
    curves_.emplace_back(ease, param, false);
    curves_.emplace_back(ease, param, true);
    auto k = static_cast<uint8_t>(curves_.size() - 2);
    if (isDefault) defaultCurves_[e] = k;
    return k;
}

// Affects tweens made from now on; existing ones keep the curve index they copied in NewTween.
void TweenEngine::SetDefaultEase(Ease ease) {
    defaultEase_ = ease;
    defaultCurve_ = DefaultCurve(ease);
}

// ---------------------------------------------------------------- starting tweens

Tween TweenEngine::Value(float* value, const Object* owner, float to, float duration) {
    if (!value || !owner) {
        world_.log().Write("Tweens: a value tween needs a value and an owner");
        return {};
    }
    uint32_t i = NewTween(Kind::FloatPtr, owner->Id(), duration);
    // Apply and Update write through this raw pointer for as long as the owner lives, so the float
    // must last as long as the owner or the tween.
    hot_[i].target.value = value;
    // Until ReadStart runs, change holds the end value as given, not a difference.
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
    // A recycled slot still has its box from an earlier tween, so a new one is allocated only the
    // first time.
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

// Tweens alpha alone. Apply reads the colour again for each write, so red, green and blue may be
// changed by others meanwhile.
Tween TweenEngine::Fade(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                        float duration) {
    if (!owner || !get || !set) {
        world_.log().Write("Tweens: a fade needs an owner, a getter and a setter");
        return {};
    }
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

// Writes one coordinate and keeps the other two as they are at that moment, so tweens on different
// axes of one transform can run side by side.
Tween TweenEngine::MoveAxis(Transform* t, int axis, float to, float duration, Space space) {
    if (!t || axis < 0 || axis > 2) return {};
    uint32_t i = NewTransformTween(space == Space::World ? Kind::Axis : Kind::LocalAxis, t, duration);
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

// Shortest follows the arc between two quaternions. Other modes interpolate the angles themselves,
// so going from 0 to 720 makes two full turns.
Tween TweenEngine::Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode, Space space) {
    if (!t) return {};
    bool world = space == Space::World;
    Kind kind = mode == RotateMode::Shortest ? (world ? Kind::Rotation : Kind::LocalRotation)
                                             : (world ? Kind::Euler : Kind::LocalEuler);
    uint32_t i = NewTransformTween(kind, t, duration);
    // Shortest needs v[0..3] for its start quaternion, so its angles begin one place later.
    Put(vecs_[hot_[i].target.ref.a].v + (mode == RotateMode::Shortest ? 4 : 3), euler);
    return Handle(i);
}

Tween TweenEngine::Jump(Transform* t, Vec3 end, float height, int jumps, float duration, Space space) {
    if (!t) return {};
    uint32_t i = NewTransformTween(space == Space::World ? Kind::Jump : Kind::LocalJump, t, duration);
    float* d = vecs_[hot_[i].target.ref.a].v;
    Put(d + 3, end);
    d[6] = height;
    // Zero or negative counts become one jump.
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
    // Runs once per tween, when its delay ends or when it is completed before that. kStarted, set
    // by the caller, prevents a second run, which would subtract the start again.
    Hot& h = hot_[i];
    const bool from = h.flags & kFrom, relative = h.flags & kRelative;
    auto* t = static_cast<Transform*>(owner);
    // With a current value of 2 and an end of 10, start is 2 and change 8. A relative tween keeps
    // 10 as the change and so ends at 12. With From, the stored start replaces the current value.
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
            // Fetched after getColor, since a getter that starts tweens can move both arrays.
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
            Quat q0 = ToQuat(d).Normalized();
            Vec3 to = ToVec(d + 4);
            Put(d, q0);
            // Relative angles are added to the start's Euler angles, and the sum becomes the end
            // quaternion. It overwrites the angles, which share its place in the record.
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

// Writes the value for eased progress v; t is the uneased progress and matters only to jump arcs.
// Setters are user code, so callers must check the generation afterwards.
void TweenEngine::Apply(uint32_t i, Object* owner, float t, float v) {
    Hot& h = hot_[i];
    auto* tr = static_cast<Transform*>(owner);
    const float x = h.start + h.change * v;
    switch (h.kind) {
        case Kind::FloatPtr: *h.target.value = x; return;
        case Kind::FloatFn: accessors_[h.target.ref.b]->setFloat(x); return;
        case Kind::Alpha: {
            // The accessors are boxed, so this reference holds even if getColor starts a tween and
            // the pool grows.
            Accessors& a = *accessors_[h.target.ref.b];
            Color c = a.getColor();
            c.a = x;
            a.setColor(c);
            return;
        }
        case Kind::Axis: {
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
            if (h.kind == Kind::Rotation)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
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
                // The base point follows the ease and the arc is added to y. With height 3 and 2
                // jumps, t = 0.25 gives sin(pi / 2) and adds 3, while t = 0.5 is back on the base
                // path.
                default: {
                    // Arcs run on linear time; at the ends they are exactly 0.
                    if (t > 0 && t < 1) p.y += d[6] * std::fabs(std::sin(kPi * d[7] * t));
                    if (h.kind == Kind::Jump)
                        tr->SetPosition(p);
                    else
                        tr->SetLocalPosition(p);
                    return;
                }
            }
        }
    }
}

// Moves a tween by whole loops, backwards for a negative count. The change stays the same, so the
// end moves along: start 0 and change 5, shifted by 2, runs from 10 to 15.
void TweenEngine::ShiftStart(uint32_t i, int loops) {
    Hot& h = hot_[i];
    // Before the start is read, change is still an end value and can't serve as a step.
    if (loops == 0 || !(h.flags & kStarted)) return;
    const auto n = static_cast<float>(loops);
    if (h.kind < Kind::Position) {
        h.start += h.change * n;
        return;
    }
    float* d = vecs_[h.target.ref.a].v;
    if (h.kind == Kind::Rotation || h.kind == Kind::LocalRotation) {
        Quat q0 = ToQuat(d), q1 = ToQuat(d + 4);
        // The turn from q0 to q1 is repeated once per loop and applied to both ends, which keeps
        // the angle between them.
        Quat step = Power(q1 * q0.Inverse(), loops);
        Put(d, (step * q0).Normalized());
        Put(d + 4, (step * q1).Normalized());
    } else {
        int count = h.kind == Kind::Tint ? 4 : 3;
        for (int k = 0; k < count; ++k) d[k] += d[count + k] * n;
    }
}

// ---------------------------------------------------------------- update

void TweenEngine::Update(double dt, double unscaledDt) {
    // Stays counted until the method returns, so a tween made by a callback can't trigger Compact
    // under the loops below.
    Busy busy(busy_);
    inPhase_ = true;
    const double deltas[2] = {dt, unscaledDt};
    // Owners are looked up only when some object went away since every owner
    // was last seen alive; a frame without destroys skips the lookups of
    // value tweens (transform tweens look their transform up anyway).
    const uint64_t removals = ObjectRegistry::RemovedCount();
    bool checkOwners = removals != verifiedRemovals_;
    size_t k = 0;
    // The bound is fixed before the loop: tweens appended by callbacks wait for the second loop.
    for (const size_t made = order_.size(); k < made; ++k) {
        const uint32_t i = order_[k];
        Hot& h = hot_[i];
        const uint16_t f = h.flags;
        // The common case inline: playing, started, inside a loop.
        if ((f & kFastMask) == kFastState) {
            // Past the delay, elapsed is progress through a loop, not seconds. At 0.25 with a
            // duration of 0.5 s the rate is 2, so a 0.1 s delta gives 0.45. It is stored only on
            // the paths that finish here, as Step adds the delta itself.
            const double p = h.elapsed + deltas[(f & kRealTime) ? 1 : 0] * h.rate;
            if (p < 1 - kEps) {
                if (h.kind == Kind::FloatPtr && !checkOwners) {
                    h.elapsed = p;
                    const EaseCurve& curve = curves_[h.curve];
                    const auto t = static_cast<float>(p);
                    *h.target.value = h.start + h.change * (curve.IsPiecewise() ? curve.Piecewise(t) : curve.Evaluate(t));
                    continue;
                }
                if (Object* owner = ObjectRegistry::Find(h.owner)) {
                    h.elapsed = p;
                    const auto t = static_cast<float>(p);
                    Apply(i, owner, t, curves_[h.curve].Evaluate(t));
                    // A setter may have destroyed an object, so owners are looked up for the rest
                    // of the phase.
                    checkOwners = checkOwners || ObjectRegistry::RemovedCount() != removals;
                    continue;
                }
            }
        }
        Step(i, deltas);
        checkOwners = checkOwners || ObjectRegistry::RemovedCount() != removals;
    }
    // Tweens made by callbacks during this phase get their first update in it.
    for (const size_t limit = k + kMaxStartedPerPhase; k < order_.size(); ++k) {
        // Callbacks that keep starting tweens would extend order_ without end; those past the
        // limit wait for the next frame.
        if (k == limit) {
            if (!spawnWarned_) world_.log().Write("Tweens: too many tweens started by tween callbacks in one frame");
            spawnWarned_ = true;
            break;
        }
        Step(order_[k], deltas);
    }
    // Every owner was seen alive in this phase (or was before it), unless
    // something went away during it.
    if (ObjectRegistry::RemovedCount() == removals) verifiedRemovals_ = removals;
    for (uint32_t i : phaseFresh_) hot_[i].flags &= ~kFresh;
    phaseFresh_.clear();
    inPhase_ = false;
    // Lets BeginTiming see that this frame's update is over.
    lastPhaseFrame_ = Frame();
    // A count of 1 is this call alone; more means an outer loop is still using positions in
    // order_.
    if (dead_ > 0 && busy_ == 1) Compact();
}

// Takes one tween through the owner check, delay, start, loop ends and value, in that order. After
// calls that can reach user code it compares the generation, then fetches h again, as the tween
// may be gone or the arrays moved.
void TweenEngine::Step(uint32_t i, const double* deltas) {
    Hot* h = &hot_[i];
    if (!(h->flags & kAlive)) return;
    Object* owner = ObjectRegistry::Find(h->owner);
    if (!owner) {
        Remove(i);
        return;
    }
    // Comes after the owner check, so a paused tween is still removed when its owner is destroyed.
    if (!(h->flags & kPlaying)) return;
    double delta = deltas[(h->flags & kRealTime) ? 1 : 0];
    if (h->flags & kFresh) {
        h->flags &= ~kFresh;
        delta = 0;
    }
    const uint32_t generation = h->generation;
    double p;  // progress through the current loop
    if (h->flags & kWaiting) {
        // During the delay elapsed counts seconds, from minus the delay up to 0.
        const double e = h->elapsed + delta;
        if (e < -kEps) {
            h->elapsed = e;
            return;
        }
        h->flags &= ~kWaiting;
        if (!(h->flags & kStarted)) {
            ReadStart(i, owner);
            if (!Same(i, generation)) return;
            h = &hot_[i];
            h->flags |= kStarted;
        }
        // With 0.1 s of delay left, a 0.3 s delta and a duration of 2 s, 0.2 s remain and p starts
        // at 0.1.
        p = std::max(e, 0.0) * h->rate;  // the part of this frame after the delay counts
    } else {
        p = h->elapsed + delta * h->rate;
    }
    // Each pass ends one loop. A p of 2.3 ends two loops, with 1.3 and then 0.3 left over, and the
    // value is written at 0.3 below.
    for (int guard = 0; (h->flags & kInstant) || p >= 1 - kEps; ++guard) {
        if (guard == kMaxLoopsPerUpdate) {
            p = 0;
            break;
        }
        // An end taken just short of 1 leaves 0, not a negative rest.
        const double leftover = std::max(0.0, p - 1);
        const float end = (h->flags & kBackward) ? 0.0f : 1.0f;
        // Uses the end itself rather than the curve, so rounding can't leave the target slightly
        // off.
        Apply(i, owner, end, end);
        if (!Same(i, generation)) return;
        h = &hot_[i];
        Cold& c = cold_[i];
        const int32_t done = ++c.loopsDone;
        const bool endless = c.loops < 0;
        // A loop count of 0 plays once, like 1; a negative count has no last loop.
        const bool last = !endless && done >= std::max(1, c.loops);
        if (last) {
            // Set before the callback runs, so the callback finds a completed tween and can
            // restart it.
            h->flags = (h->flags & ~kPlaying) | kComplete;
            h->elapsed = 1;
        } else {
            if (h->loopType == LoopType::Incremental) ShiftStart(i, 1);
            if (h->loopType == LoopType::Yoyo) Turn(*h);
            h->elapsed = leftover;
        }
        RunCallback(i, generation, true);
        // The callback may have restarted, paused, completed or killed it.
        if (!Same(i, generation) || cold_[i].loopsDone != done) return;
        h = &hot_[i];
        if (last) {
            if (h->flags & kComplete) Finish(i, generation, false);
            return;
        }
        // A pause keeps the leftover stored in elapsed. A tween paused and resumed by its callback
        // is fresh, and its time goes on from the next update.
        if (!(h->flags & kPlaying) || (h->flags & kFresh)) return;
        if ((h->flags & kInstant) && endless) return;  // one loop per update, or it never ends
        p = leftover;
    }
    h->elapsed = p;
    const auto t = static_cast<float>(p);
    Apply(i, owner, t, curves_[h->curve].Evaluate(t));
}

// Reverses a Yoyo tween without touching start or change: curve 6 becomes its twin 7, and the next
// turn brings back 6.
void TweenEngine::Turn(Hot& h) {
    h.flags ^= kBackward;
    h.curve ^= 1;
}

// The slot is empty while its callback runs, so a nested run does nothing. Afterwards the function
// goes back only if the tween still owns the slot and no new callback was set there.
void TweenEngine::RunCallback(uint32_t i, uint32_t generation, bool step) {
    uint32_t slot = step ? cold_[i].onStep : cold_[i].onComplete;
    if (slot == 0) return;
    // Run from a local: the callback may kill its tween or grow the pool.
    TweenCallback fn = std::move(callbacks_[slot]);
    if (!fn) return;
    fn();
    if (Same(i, generation) && (step ? cold_[i].onStep : cold_[i].onComplete) == slot && !callbacks_[slot])
        callbacks_[slot] = std::move(fn);
}

// Runs the completion callback first and removes the tween after it, so the callback can still
// restart the tween and keep it. Without auto-kill a completed tween stays for a later restart.
void TweenEngine::Finish(uint32_t i, uint32_t generation, bool kill) {
    RunCallback(i, generation, false);
    if (!Same(i, generation) || !(hot_[i].flags & kComplete)) return;  // restarted by its callback
    if (kill || (hot_[i].flags & kAutoKill)) Remove(i);
}

// ---------------------------------------------------------------- operations

bool TweenEngine::PlayAt(uint32_t i) {
    Hot& h = hot_[i];
    // A completed tween has nothing left to play; it takes RestartAt to run it again.
    if (h.flags & (kPlaying | kComplete)) return false;
    h.flags |= kPlaying;
    BeginTiming(i);
    return true;
}

bool TweenEngine::PauseAt(uint32_t i) {
    Hot& h = hot_[i];
    if (!(h.flags & kPlaying)) return false;
    // elapsed is untouched, so PlayAt goes on from the same point or the same moment of the delay.
    h.flags &= ~kPlaying;
    return true;
}

bool TweenEngine::RestartAt(uint32_t i) {
    Busy busy(busy_);
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    if (h.loopType == LoopType::Incremental) ShiftStart(i, -c.loopsDone);
    c.loopsDone = 0;
    // After an odd number of Yoyo turns the tween faces backwards, but a new run begins forwards.
    if (h.flags & kBackward) Turn(h);
    // kStarted is kept: start and change are already worked out, and the new run uses them without
    // reading the target again.
    h.flags = static_cast<uint16_t>((h.flags & ~kComplete) | kPlaying | kWaiting);
    h.elapsed = -static_cast<double>(c.delay);
    BeginTiming(i);
    if (h.flags & kStarted) {
        // Rewind at once, so the target does not wait out the delay where it stopped.
        if (Object* owner = ObjectRegistry::Find(h.owner)) Apply(i, owner, 0, 0);
    }
    return true;
}

// Jumps to the final value and runs the completion callback, but no step callbacks for the loops
// skipped. An endless tween stops at the end of its current loop.
bool TweenEngine::CompleteAt(uint32_t i, bool kill) {
    Busy busy(busy_);
    const uint32_t generation = hot_[i].generation;
    if (hot_[i].flags & kComplete) {
        if (kill) Remove(i);
        return true;
    }
    Object* owner = ObjectRegistry::Find(hot_[i].owner);
    if (!(hot_[i].flags & kStarted)) {
        // Without this, a tween still in its delay would have an end value in change and no start.
        ReadStart(i, owner);
        if (!Same(i, generation)) return true;
        hot_[i].flags |= kStarted;
    }
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    if (c.loops >= 0) {
        // Walk the remaining loops: Incremental moves on, Yoyo ends by parity.
        const int32_t plays = std::max(1, c.loops);
        // With 4 loops and 1 done, the second loop is running and 2 more follow it. Incremental
        // shifts by 2; Yoyo makes two turns, which cancel out, so only an odd number needs one.
        const int32_t left = plays - 1 - c.loopsDone;
        if (left > 0) {
            if (h.loopType == LoopType::Incremental) ShiftStart(i, left);
            if (h.loopType == LoopType::Yoyo && (left % 2 == 1)) Turn(h);
        }
        c.loopsDone = plays;
    }
    const float end = (h.flags & kBackward) ? 0.0f : 1.0f;
    h.flags = static_cast<uint16_t>((h.flags & ~(kPlaying | kWaiting)) | kComplete);
    h.elapsed = 1;
    Apply(i, owner, end, end);
    if (!Same(i, generation)) return true;
    Finish(i, generation, kill);
    return true;
}

// Completing first also runs the completion callback, and a restart from that callback keeps the
// tween alive. A plain kill leaves the target at its last value.
bool TweenEngine::KillAt(uint32_t i, bool complete) {
    if (complete) return CompleteAt(i, true);
    Remove(i);
    return true;
}

// Takes the index of a forward curve; a tween on its way back gets the twin, so its direction is
// kept.
void TweenEngine::SetCurveAt(uint32_t i, uint8_t curve) {
    hot_[i].curve = (hot_[i].flags & kBackward) ? curve ^ 1 : curve;
}

void TweenEngine::SetFromAt(uint32_t i, const float* value, int count) {
    Hot& h = hot_[i];
    if (h.flags & kStarted) return;  // the start is already taken
    // Scalar kinds take 1 number, a colour 4 and the other kinds 3. Rotations count as 3 because
    // they are given as angles and converted below.
    const int wanted = h.kind < Kind::Position ? 1 : h.kind == Kind::Tint ? 4 : 3;
    if (count != wanted) {
        world_.log().Write("Tweens: From was given a value that does not fit the tween's target; ignored");
        return;
    }
    h.flags |= kFrom;
    if (count == 1) {
        h.start = value[0];
        return;
    }
    float* d = vecs_[h.target.ref.a].v;
    if (h.kind == Kind::Rotation || h.kind == Kind::LocalRotation)
        Put(d, Quat::FromEuler({value[0], value[1], value[2]}));
    else
        std::copy(value, value + count, d);
}

// An empty function gives the slot back; any other replaces the current callback in place. A
// callback that replaces itself while running keeps the new one, since RunCallback finds the slot
// filled.
void TweenEngine::SetCallbackAt(uint32_t i, bool step, TweenCallback&& fn) {
    uint32_t& slot = step ? cold_[i].onStep : cold_[i].onComplete;
    if (!fn) {
        callbacks_.Free(slot);
        slot = 0;
        return;
    }
    if (slot == 0) slot = callbacks_.Add();
    callbacks_[slot] = std::move(fn);
}

// ---------------------------------------------------------------- by id

template <class Op>
int TweenEngine::ForEachWithId(std::string_view id, Op op) {
    const uint16_t n = FindId(id);
    // Number 0 marks tweens without an id, so an empty or unknown id must match nothing.
    if (n == 0) return 0;
    // op can run callbacks that start tweens; this holds off Compact, which would shift the
    // positions being walked.
    Busy busy(busy_);
    int count = 0;
    // Tweens made by callbacks meanwhile are not visited.
    const size_t size = order_.size();
    for (size_t k = 0; k < size; ++k) {
        const uint32_t i = order_[k];
        // A dead slot keeps its id until it is reused. Passing the slot's own generation leaves
        // Live to test whether the tween is alive and its owner exists.
        if (hot_[i].id != n || Live(i, hot_[i].generation) < 0) continue;
        if (op(i)) ++count;
    }
    return count;
}

int TweenEngine::PlayById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return PlayAt(i); });
}
int TweenEngine::PauseById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return PauseAt(i); });
}
int TweenEngine::RestartById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return RestartAt(i); });
}
int TweenEngine::KillById(std::string_view id, bool complete) {
    return ForEachWithId(id, [this, complete](uint32_t i) { return KillAt(i, complete); });
}
int TweenEngine::CompleteById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return CompleteAt(i, false); });
}

// Matches tweens by owner. Transform tweens belong to the Transform, so for a GameObject its
// transform is matched too; tweens owned by its other components are left running.
int TweenEngine::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    ObjectId a = target->Id(), b{};
    if (auto* go = dynamic_cast<const GameObject*>(target)) b = go->transform()->Id();
    Busy busy(busy_);
    int count = 0;
    // Tweens started by completion callbacks lie beyond this size and are spared.
    const size_t size = order_.size();
    for (size_t k = 0; k < size; ++k) {
        const uint32_t i = order_[k];
        const ObjectId owner = hot_[i].owner;
        if (!(owner == a || (b.IsValid() && owner == b)) || Live(i, hot_[i].generation) < 0) continue;
        if (KillAt(i, complete)) ++count;
    }
    return count;
}

}  // namespace engine
