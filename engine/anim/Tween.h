#pragma once
// Tweens animate one value to a target over a duration. Game code starts
// them with the functions of `Tweens` and shapes them through the handle:
//
//   Tweens::Move(transform(), target, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//   Tweens::Rotate(lid, {0, 0, 50}, 0.5f);                        // shortest way
//   Tweens::Rotate(wheel, {0, 0, 720}, 2, RotateMode::Euler);     // two full turns
//   Tweens::Jump(piece, bowl->Position(), 1.5f, 1, 0.8f);
//   Tweens::Value(&fill, this, 1, 3).SetId("Fill").Pause();
//
// The rules every tween follows are in TweenEngine.h.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenCallback.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class TweenEngine;

enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start value again
    Yoyo,         // loops alternate forwards and backwards
    Incremental,  // every loop starts where the last one ended
};

template <>
struct EnumNames<LoopType> {
    static constexpr std::array names{"Restart", "Yoyo", "Incremental"};
};

enum class RotateMode : uint8_t {
    Shortest,  // from the current rotation to the target one the short way round
    Euler,     // the Euler angles themselves move: 0 -> 720 turns twice
};

enum class Space : uint8_t { World, Local };

/// A handle to one tween: a small value that can be copied and kept. Once the
/// tween is gone (completed and killed, or its target destroyed) the handle
/// reads as inactive and every call on it does nothing.
class Tween {
public:
    Tween() = default;

    /// Still exists: not killed (a finished tween with SetAutoKill(false) is active).
    bool IsActive() const;
    /// Active, not paused and not finished.
    bool IsPlaying() const;

    /// Ease with its default parameter, or with `param` (Back overshoot,
    /// number of flashes; see Ease.h).
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float param);
    /// Seconds before the tween begins (again at each Restart).
    Tween& SetDelay(float seconds);
    /// Number of plays (1 = once, -1 = endless) and how loops follow each other.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Several tweens may share an id; see TweenEngine::PlayById and friends.
    Tween& SetId(std::string_view id);
    /// With `realTime` the tween ignores the time scale.
    Tween& SetUpdate(bool realTime);
    /// The end value is start + the given value.
    Tween& SetRelative(bool relative = true);
    /// With false the tween stays after it finishes, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    /// Start from this value instead of the target's value at the start. A
    /// float for value, axis and alpha tweens, a vector for position, scale,
    /// rotation (Euler angles) and jump tweens, a colour for colour tweens.
    Tween& From(float value);
    Tween& From(Vec3 value);
    Tween& From(Color value);
    /// Runs once when the last loop ends (or on Complete).
    Tween& OnComplete(TweenCallback fn);
    /// Runs at the end of every loop, the last one included.
    Tween& OnStepComplete(TweenCallback fn);

    Tween& Pause();
    Tween& Play();
    /// From the start value again, delay included.
    Tween& Restart();
    /// Jumps to the end value and runs OnComplete.
    void Complete();
    /// Stops it where it is; with `complete` it first jumps to the end.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

private:
    friend class TweenEngine;
    Tween(uint32_t engine, uint32_t index, uint32_t generation)
        : engine_(engine), index_(index), generation_(generation) {}
    TweenEngine* Engine() const;
    /// Runs f(engine, slot) when the tween and its owner are alive; returns whether they were.
    template <class F>
    bool With(F&& f) const;
    /// Runs f(engine, slot) when the tween is alive, for changes that touch no target.
    template <class F>
    void Edit(F&& f) const;

    uint32_t engine_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// Starting tweens. Each tween runs in the world of its target and dies with
/// its owner: the transform for transform tweens, the given owner for the others.
namespace Tweens {

Tween Value(float* value, Component* owner, float to, float duration);
Tween Value(float* value, GameObject* owner, float to, float duration);
/// A value reached through a getter and a setter (a slider, a camera's size).
Tween Value(Component* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween Value(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
/// A colour through a getter and a setter.
Tween Tint(Component* owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
/// Only the alpha of a colour through a getter and a setter.
Tween Fade(Component* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);

Tween Move(Transform* t, Vec3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween MoveLocal(Transform* t, Vec3 to, float duration);
Tween MoveLocalX(Transform* t, float to, float duration);
Tween MoveLocalY(Transform* t, float to, float duration);
Tween MoveLocalZ(Transform* t, float to, float duration);
/// Local scale.
Tween Scale(Transform* t, Vec3 to, float duration);
Tween Scale(Transform* t, float uniform, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
Tween ScaleZ(Transform* t, float to, float duration);
/// World rotation to Euler angles (degrees).
Tween Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateLocal(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
/// To `end` along `jumps` arcs of `height` above the straight path.
Tween Jump(Transform* t, Vec3 end, float height, int jumps, float duration);
Tween JumpLocal(Transform* t, Vec3 end, float height, int jumps, float duration);

}  // namespace Tweens

}  // namespace engine
