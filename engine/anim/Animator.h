#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// The state-machine animator cut down to what the game uses: one state (a
/// clip named like it) plays at a time, always looping, at `speed` times the
/// clip's own speed in scaled game time; speed 0 holds the pose. Triggers and
/// bools are kept for scripts to read; no transitions are driven by them.
class Animator : public Cloneable<Animator, Behaviour> {
public:
    float speed = 1;
    std::vector<AnimationClip> clips;
    /// The state playing; empty means the first clip.
    std::string state;

    /// Switches to `stateName` from its start.
    void Play(const std::string& stateName);
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetSpeed(float s) { speed = s; }

    /// The clip of the current state, or nullptr.
    const AnimationClip* CurrentClip() const;
    /// Seconds of clip time played in the current state (before wrapping).
    float StateTime() const { return elapsed_; }

    void Update() override;

private:
    float elapsed_ = 0;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
};

}  // namespace engine
