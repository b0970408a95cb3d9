#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource) {
    t.Property("clip", &AudioSource::Clip, &AudioSource::SetClip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("Pause", &AudioSource::Pause);
    t.Operation("UnPause", &AudioSource::UnPause);
}

namespace {
// Content may name one file through two clip objects; both are the same sound.
bool SameClip(const AudioClipPtr& a, const AudioClipPtr& b) {
    if (a == b) return true;
    return a && b && !a->path.empty() && a->path == b->path;
}
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Cloneable(o), loop(o.loop), volume(o.volume), playOnAwake(o.playOnAwake), mute(o.mute), clip_(o.clip_) {}

AudioSource::~AudioSource() {
    // Destroys that skip the hooks (a scene that failed to build) still must
    // not leave the mixer holding this source.
    if (mixer_) mixer_->Remove(*this);
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

std::string AudioSource::ObjectName() const { return gameObject() ? gameObject()->Name() : std::string(); }

void AudioSource::Play() {
    GameObject* go = gameObject();
    if (!go || !Enabled() || IsDestroyQueued() || !go->ActiveInHierarchy()) return;
    if (!clip_ || !(clip_->length > 0)) {
        // Nothing to hear: the source ends up silent rather than "playing"
        // for no time, so IsPlaying() never flickers.
        Halt();
        return;
    }
    state_ = State::Playing;
    time_ = 0;
    world().audio().Begin(*this);
    world().log().Notice("play", ObjectName() + " " + clip_->name);
}

void AudioSource::Stop() {
    // Every stop that code asks for is a notice, also on a silent source: the
    // trace then shows the sound switch at work ("stopped instead of played").
    Halt();
    world().log().Notice("stop", ObjectName());
}

void AudioSource::Halt() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    time_ = 0;
    if (mixer_) mixer_->Remove(*this);
}

void AudioSource::Pause() {
    if (state_ != State::Playing || !mixer_) return;
    // The position includes this frame's step up to the moment of pausing.
    mixer_->Sync(*this);
    state_ = State::Paused;
    mixer_->Pause(*this);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused || !mixer_) return;
    state_ = State::Playing;
    mixer_->Resume(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (SameClip(clip_, clip)) {
        clip_ = std::move(clip);
        return;
    }
    Halt();
    clip_ = std::move(clip);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Halt(); }

}  // namespace engine
