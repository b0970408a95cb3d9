/*
 * Turns handle calls into operations on an engine slot, and starts tweens in the world of their
 * owner. A handle holds no pointers: each call looks up the engine by serial, then checks index
 * and generation, and does nothing if either step fails. With also demands a living owner and
 * serves calls that may write to the target, while Edit serves changes to the tween's own
 * settings. Setters return the handle even when nothing was changed, so a chain runs through on a
 * dead tween.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

TweenEngine* Tween::Engine() const { return TweenEngine::FromSerial(engine_); }

template <class F>
bool Tween::With(F&& f) const {
    TweenEngine* e = Engine();
    if (!e) return false;
    // The signed 64-bit result leaves room for a negative "not alive" answer beside the whole
    // range of 32-bit slots.
    int64_t slot = e->Live(index_, generation_);
    if (slot < 0) return false;
    f(*e, static_cast<uint32_t>(slot));
    return true;
}

// The owner may already be gone here, so `f` must not read or write the tween's target.
template <class F>
void Tween::Edit(F&& f) const {
    TweenEngine* e = Engine();
    if (e && e->Valid(index_, generation_)) f(*e, index_);
}

bool Tween::IsActive() const {
    return With([](TweenEngine&, uint32_t) {});
}

bool Tween::IsPlaying() const {
    // Stays false when With skips the lambda, so a dead tween reads as not playing.
    bool playing = false;
    With([&](TweenEngine& e, uint32_t i) { playing = e.hot_[i].flags & TweenEngine::kPlaying; });
    return playing;
}

Tween& Tween::SetEase(Ease ease) {
    Edit([&](TweenEngine& e, uint32_t i) { e.SetCurveAt(i, e.DefaultCurve(ease)); });
    return *this;
}

Tween& Tween::SetEase(Ease ease, float param) {
    Edit([&](TweenEngine& e, uint32_t i) { e.SetCurveAt(i, e.InternCurve(ease, param)); });
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Edit([&](TweenEngine& e, uint32_t i) {
        // Negative delays, and NaN, which fails the comparison, become 0.
        float d = seconds > 0 ? seconds : 0;
        // Time already waited still counts: raising a delay from 1 to 3 seconds during the wait
        // lowers elapsed by 2, so exactly 2 more seconds are waited.
        TweenEngine::Hot& h = e.hot_[i];
        // While it waits the change applies at once; later it counts from the next Restart.
        if (h.flags & TweenEngine::kWaiting) h.elapsed += static_cast<double>(e.cold_[i].delay) - d;
        // Stored last, because the correction above needs the old delay.
        e.cold_[i].delay = d;
    });
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    Edit([&](TweenEngine& e, uint32_t i) {
        // Any negative count is stored as -1, the one mark for endless.
        e.cold_[i].loops = count < 0 ? -1 : count;
        e.hot_[i].loopType = type;
        // Only Yoyo has a way back. A tween caught on it is turned round, or it would go on
        // running backwards under a loop type that never does.
        if (type != LoopType::Yoyo && (e.hot_[i].flags & TweenEngine::kBackward)) TweenEngine::Turn(e.hot_[i]);
    });
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    Edit([&](TweenEngine& e, uint32_t i) { e.hot_[i].id = e.InternId(id); });
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    Edit([&](TweenEngine& e, uint32_t i) {
        auto& f = e.hot_[i].flags;
        // The bit operations promote to a wider integer, hence the cast back to 16 bits.
        f = static_cast<uint16_t>(realTime ? f | TweenEngine::kRealTime : f & ~TweenEngine::kRealTime);
    });
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    Edit([&](TweenEngine& e, uint32_t i) {
        auto& f = e.hot_[i].flags;
        if (f & TweenEngine::kStarted) return;  // already started: the end value is fixed
        f = static_cast<uint16_t>(relative ? f | TweenEngine::kRelative : f & ~TweenEngine::kRelative);
    });
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    Edit([&](TweenEngine& e, uint32_t i) {
        auto& f = e.hot_[i].flags;
        f = static_cast<uint16_t>(autoKill ? f | TweenEngine::kAutoKill : f & ~TweenEngine::kAutoKill);
    });
    return *this;
}

Tween& Tween::From(float value) {
    Edit([&](TweenEngine& e, uint32_t i) { e.SetFromAt(i, &value, 1); });
    return *this;
}

Tween& Tween::From(Vec3 value) {
    // Hands over x as the start of three floats, so Vec3 must keep x, y and z adjacent and in this
    // order. The Color overload relies on the same for its four channels.
    Edit([&](TweenEngine& e, uint32_t i) { e.SetFromAt(i, &value.x, 3); });
    return *this;
}

Tween& Tween::From(Color value) {
    Edit([&](TweenEngine& e, uint32_t i) { e.SetFromAt(i, &value.r, 4); });
    return *this;
}

Tween& Tween::OnComplete(TweenCallback fn) {
    // The flag picks the callback: false for completion, true for the end of each loop. `fn` is
    // moved only if the tween is alive; otherwise it is destroyed when this call returns.
    Edit([&](TweenEngine& e, uint32_t i) { e.SetCallbackAt(i, false, std::move(fn)); });
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback fn) {
    Edit([&](TweenEngine& e, uint32_t i) { e.SetCallbackAt(i, true, std::move(fn)); });
    return *this;
}

Tween& Tween::Pause() {
    Edit([](TweenEngine& e, uint32_t i) { e.PauseAt(i); });
    return *this;
}

Tween& Tween::Play() {
    Edit([](TweenEngine& e, uint32_t i) { e.PlayAt(i); });
    return *this;
}

Tween& Tween::Restart() {
    // Goes through With, unlike Pause and Play, so it does nothing once the owner is gone.
    With([](TweenEngine& e, uint32_t i) { e.RestartAt(i); });
    return *this;
}

void Tween::Complete() {
    With([](TweenEngine& e, uint32_t i) { e.CompleteAt(i, false); });
}

void Tween::Kill(bool complete) {
    // Jumping to the end writes to the target and so needs a living owner; without one this branch
    // leaves the tween alone. A plain kill needs only the tween.
    if (complete) With([](TweenEngine& e, uint32_t i) { e.KillAt(i, true); });
    else Edit([](TweenEngine& e, uint32_t i) { e.KillAt(i, false); });
}

// ---------------------------------------------------------------- Tweens

namespace Tweens {
namespace {
// Dereferences its argument, so the functions below test for null before calling it.
TweenEngine& Of(const Component* c) { return c->world().tweens(); }
TweenEngine& Of(const GameObject* g) { return g->world().tweens(); }
}  // namespace

// Only `owner` is tested for null. The tween ends with the owner, so `value` must stay valid as
// long as the owner does; a member of the owner fits.
Tween Value(float* value, Component* owner, float to, float duration) {
    return owner ? Of(owner).Value(value, owner, to, duration) : Tween{};
}
Tween Value(float* value, GameObject* owner, float to, float duration) {
    return owner ? Of(owner).Value(value, owner, to, duration) : Tween{};
}
// The functions are kept by the tween, so whatever they capture must also last until it ends or
// the owner dies.
Tween Value(Component* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return owner ? Of(owner).Value(owner, std::move(get), std::move(set), to, duration) : Tween{};
}
Tween Value(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return owner ? Of(owner).Value(owner, std::move(get), std::move(set), to, duration) : Tween{};
}
Tween Tint(Component* owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return owner ? Of(owner).Tint(owner, std::move(get), std::move(set), to, duration) : Tween{};
}
Tween Fade(Component* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    return owner ? Of(owner).Fade(owner, std::move(get), std::move(set), alpha, duration) : Tween{};
}

// A null transform gives an empty handle rather than a crash. The single-axis variants pass 0, 1
// or 2 for x, y or z.
Tween Move(Transform* t, Vec3 to, float duration) { return t ? Of(t).Move(t, to, duration) : Tween{}; }
Tween MoveX(Transform* t, float to, float duration) { return t ? Of(t).MoveAxis(t, 0, to, duration) : Tween{}; }
Tween MoveY(Transform* t, float to, float duration) { return t ? Of(t).MoveAxis(t, 1, to, duration) : Tween{}; }
Tween MoveZ(Transform* t, float to, float duration) { return t ? Of(t).MoveAxis(t, 2, to, duration) : Tween{}; }
// Works on the local position, so a parent that moves meanwhile carries the whole path along.
Tween MoveLocal(Transform* t, Vec3 to, float duration) {
    return t ? Of(t).Move(t, to, duration, Space::Local) : Tween{};
}
Tween MoveLocalX(Transform* t, float to, float duration) {
    return t ? Of(t).MoveAxis(t, 0, to, duration, Space::Local) : Tween{};
}
Tween MoveLocalY(Transform* t, float to, float duration) {
    return t ? Of(t).MoveAxis(t, 1, to, duration, Space::Local) : Tween{};
}
Tween MoveLocalZ(Transform* t, float to, float duration) {
    return t ? Of(t).MoveAxis(t, 2, to, duration, Space::Local) : Tween{};
}
Tween Scale(Transform* t, Vec3 to, float duration) { return t ? Of(t).Scale(t, to, duration) : Tween{}; }
// Sets the same target on all three axes: a sprite mirrored with x = -1 and scaled to 1.2 ends at
// x = 1.2, no longer mirrored.
Tween Scale(Transform* t, float uniform, float duration) {
    return t ? Of(t).Scale(t, {uniform, uniform, uniform}, duration) : Tween{};
}
Tween ScaleX(Transform* t, float to, float duration) { return t ? Of(t).ScaleAxis(t, 0, to, duration) : Tween{}; }
Tween ScaleY(Transform* t, float to, float duration) { return t ? Of(t).ScaleAxis(t, 1, to, duration) : Tween{}; }
Tween ScaleZ(Transform* t, float to, float duration) { return t ? Of(t).ScaleAxis(t, 2, to, duration) : Tween{}; }
// From z = 0 to 270, Shortest turns back by 90 degrees while Euler turns forward by 270.
Tween Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return t ? Of(t).Rotate(t, euler, duration, mode) : Tween{};
}
Tween RotateLocal(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return t ? Of(t).Rotate(t, euler, duration, mode, Space::Local) : Tween{};
}
Tween Jump(Transform* t, Vec3 end, float height, int jumps, float duration) {
    return t ? Of(t).Jump(t, end, height, jumps, duration) : Tween{};
}
// Like Jump, but `end` is a position relative to the parent.
Tween JumpLocal(Transform* t, Vec3 end, float height, int jumps, float duration) {
    return t ? Of(t).Jump(t, end, height, jumps, duration, Space::Local) : Tween{};
}

}  // namespace Tweens
}  // namespace engine
