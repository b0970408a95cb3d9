#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// Plays one of its clips at a time on its own object, in scaled game time.
/// Play() shows the clip's first frame at once; each Update moves it on by
/// the frame's delta times the clip's speed.
class Animation : public Cloneable<Animation, Behaviour> {
public:
    std::vector<AnimationClip> clips;
    /// Name of the clip Play() starts; empty means the first clip.
    std::string defaultClip;
    /// Plays the default clip each time the component becomes active and enabled.
    bool playAutomatically = true;

    /// The default clip from its start.
    void Play();
    /// The named clip from its start; an unknown name stops nothing and plays nothing.
    void Play(const std::string& clipName);
    /// Stops the clip where it is; the object keeps the values last applied.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& clipName) const;

    /// The clip with this name (to change its speed or wrap mode), or nullptr.
    AnimationClip* GetClip(const std::string& clipName);
    /// The clip playing or last played, or nullptr.
    const AnimationClip* CurrentClip() const;
    /// Seconds of clip time played so far (before wrapping).
    float Elapsed() const { return elapsed_; }

    void OnEnable() override;
    void Update() override;

private:
    int IndexOf(const std::string& clipName) const;
    void Begin(int index);

    int current_ = -1;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace engine
