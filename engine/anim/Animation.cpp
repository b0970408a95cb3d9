/*
 * Drives clip playback for one object by turning frame time into clip time and handing it to the
 * clip, which writes the values. Both Play overloads end in Begin, which resets the shared index,
 * elapsed time and playing flag, and Update then advances them until the clip reports its end or
 * Stop clears the flag. The index outlives the end of playback, so CurrentClip still answers
 * afterwards.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

// Names are compared in list order, so with duplicates the first clip wins.
int Animation::IndexOf(const std::string& clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

void Animation::Play() {
    if (defaultClip.empty()) {
        if (!clips.empty()) Begin(0);
        return;
    }
    Play(defaultClip);
}

void Animation::Play(const std::string& clipName) {
    if (int i = IndexOf(clipName); i >= 0) Begin(i);
}

void Animation::Begin(int index) {
    ENGINE_ASSERT(index >= 0 && index < static_cast<int>(clips.size()), "clip index outside the list");
    current_ = index;
    elapsed_ = 0;
    playing_ = true;
    const AnimationClip& clip = clips[index];
    // Applying time 0 here means the object shows the start pose without waiting for the next
    // Update.
    clip.Apply(*gameObject(), clip.WrapTime(0, clip.wrapMode));
}

void Animation::Stop() { playing_ = false; }

bool Animation::IsPlaying(const std::string& clipName) const {
    return playing_ && current_ >= 0 && clips[current_].name == clipName;
}

AnimationClip* Animation::GetClip(const std::string& clipName) {
    int i = IndexOf(clipName);
    return i >= 0 ? &clips[i] : nullptr;
}

const AnimationClip* Animation::CurrentClip() const {
    return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? &clips[current_] : nullptr;
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    // Content may have shrunk the clip list since Play.
    if (!playing_ || !CurrentClip()) return;
    const AnimationClip& clip = clips[current_];
    // Elapsed time is kept unwrapped, and a negative speed makes it fall below zero, which
    // WrapTime handles for each mode.
    elapsed_ += static_cast<float>(world().time().deltaTime) * clip.speed;
    bool finished = false;
    float t = clip.WrapTime(elapsed_, clip.wrapMode, &finished);
    clip.Apply(*gameObject(), t);
    // Cleared only after Apply, so the end pose is written before playback stops.
    if (finished) playing_ = false;
}

ENGINE_REGISTER_COMPONENT(Animation) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("clips", &Animation::clips);
    t.Field("defaultClip", &Animation::defaultClip);
    t.Field("playAutomatically", &Animation::playAutomatically);
    // The casts pick one Play overload each, since the bare name is ambiguous.
    t.Operation("Play", static_cast<void (Animation::*)()>(&Animation::Play));
    t.Operation("PlayClip", static_cast<void (Animation::*)(const std::string&)>(&Animation::Play));
    t.Operation("Stop", &Animation::Stop);
}

}  // namespace engine
