/*
 * Keeps one clock per component and writes the pose of the clip chosen by `state` onto the game
 * object. Play rewinds the clock and poses at once; Update adds scaled time and applies the looped
 * result. The clip is looked up again on each update, so writing `state` directly switches clips
 * without rewinding.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

void Animator::Play(const std::string& stateName) {
    state = stateName;
    elapsed_ = 0;
    if (const AnimationClip* clip = CurrentClip()) clip->Apply(*gameObject(), 0);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// With duplicate names the first clip wins. The pointer aims into `clips`, so don't keep it across
// changes to that vector.
const AnimationClip* Animator::CurrentClip() const {
    if (state.empty()) return clips.empty() ? nullptr : &clips.front();
    for (const auto& c : clips)
        if (c.name == state) return &c;
    return nullptr;
}

void Animator::Update() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    elapsed_ += static_cast<float>(world().time().deltaTime) * speed * clip->speed;
    clip->Apply(*gameObject(), clip->WrapTime(elapsed_, WrapMode::Loop));
}

ENGINE_REGISTER_COMPONENT(Animator) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("speed", &Animator::speed);
    t.Field("clips", &Animator::clips);
    t.Field("state", &Animator::state);
    t.Operation("Play", &Animator::Play);
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
    t.Operation("SetSpeed", &Animator::SetSpeed);
}

}  // namespace engine
