#pragma once

#include "engine/core/EnumNames.h"
// Keyframed animation data shared by Animation (clip player) and Animator.
// Content writes clips inline in scene JSON:
//   {"name": "Bounce", "length": 1, "wrapMode": "PingPong",
//    "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [1.2, 0.8, 1]}],
//    "alpha": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}],
//    "active": [{"path": "Sparkle", "keys": [{"time": 0.5, "active": true}]}]}

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class S>
class RecordType;
class GameObject;

/// What happens at the end of a clip. Once: the last frame is shown and the
/// clip stops. Loop: starts over. PingPong: runs back and forth.
/// ClampForever: holds the last frame and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

template <>
struct EnumNames<WrapMode> {
    static constexpr std::array names{"Once", "Loop", "PingPong", "ClampForever"};
};

struct FloatKey {
    float time = 0;
    float value = 0;
    static void Describe(RecordType<FloatKey>& r);
};
struct Vec3Key {
    float time = 0;
    Vec3 value;
    static void Describe(RecordType<Vec3Key>& r);
};
struct ColorKey {
    float time = 0;
    Color value;
    static void Describe(RecordType<ColorKey>& r);
};
struct ActiveKey {
    float time = 0;
    bool active = true;
    static void Describe(RecordType<ActiveKey>& r);
};
/// Switches a descendant (path of names below the animated object) on and off;
/// each key holds until the next one.
struct ActiveTrack {
    std::string path;
    std::vector<ActiveKey> keys;
    static void Describe(RecordType<ActiveTrack>& r);
};

/// One clip: tracks on the animated object's own transform (local position,
/// local Euler rotation in degrees, local scale) and on its first sprite
/// renderer (colour, then alpha), interpolated linearly between keys. Keys
/// must be in time order. Before the first key a track holds its first value,
/// after the last its last.
struct AnimationClip {
    std::string name;
    /// Seconds; 0 means "up to the last key".
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    /// Playback rate of this clip; 0 holds it still while it keeps playing.
    float speed = 1;
    std::vector<Vec3Key> position;
    std::vector<Vec3Key> rotation;
    std::vector<Vec3Key> scale;
    std::vector<ColorKey> color;
    std::vector<FloatKey> alpha;
    std::vector<ActiveTrack> active;

    static void Describe(RecordType<AnimationClip>& r);

    float Length() const;
    /// The clip time shown after `elapsed` seconds of playing under `mode`;
    /// `finished` tells a Once clip that has reached its end.
    float WrapTime(float elapsed, WrapMode mode, bool* finished = nullptr) const;
    /// Puts the clip's values at `clipTime` on `target`.
    void Apply(GameObject& target, float clipTime) const;
};

}  // namespace engine
