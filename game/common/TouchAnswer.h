#pragma once

#include <functional>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/common/SoundBoard.h"

namespace game {

/// How a thing the child moves answers the finger, the same for every drag
/// of the game and the station: held, it casts the scene's soft shadow (and,
/// asked to, grows a little); a drop that counts sparkles, with a sound and
/// stars where it lands; a miss glides home with a soft boing. Its sounds play
/// on a source of its own, so they never cut off a step's sounds.
class TouchAnswer : public engine::Cloneable<TouchAnswer, engine::Behaviour> {
public:
    static constexpr float kLift = 1.08f;
    static constexpr float kGlideSeconds = 0.5f;

    /// The object's answer, added the first time it is asked for.
    static TouchAnswer& Of(engine::GameObject& object);

    /// Taken by a finger: the shadow comes (a glide home still under way
    /// stops, so the thing follows the finger); with `grow` it lifts by kLift.
    void Lift(bool grow);
    /// Let go where nothing counts, or finished while held: it settles back
    /// to its size and the shadow goes.
    void Settle();
    /// A drop that counts at `at`: the shadow goes, the sparkle sounds and its
    /// stars burst there. The size is the drop's own business.
    void Counted(engine::Vec3 at);
    /// The same, the stars in the middle of what the thing shows.
    void Counted();
    /// A miss: the boing, and a glide to `home` after which `arrived` runs.
    void Missed(engine::Vec3 home, std::function<void()> arrived = {});
    bool Gliding() const { return glide_.IsPlaying(); }
    bool Lifted() const { return lifted_; }

private:
    void Play(engine::AudioClipPtr SoundBoard::*clip);

    engine::Ref<engine::AudioSource> source_;
    engine::Vec3 restScale_{1, 1, 1};
    bool lifted_ = false;
    engine::Tween glide_;
    engine::Tween size_;
};

}  // namespace game
