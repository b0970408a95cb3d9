#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Positions are sums of frame steps; this keeps a 1 s clip at 1/60 s steps
// from running one frame long by a rounding error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world) {}

AudioMixer::~AudioMixer() {
    // The world destroys its objects first, so normally nothing is left.
    for (AudioSource* s : active_) s->mixer_ = nullptr;
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_)
        for (AudioSource* s : active_) backend_->Stop(*s);
    backend_ = std::move(backend);
    if (!backend_) return;
    for (AudioSource* s : active_) {
        Sync(*s);
        SendSettings(*s);
        backend_->Start(*s);
        if (s->IsPaused()) backend_->Pause(*s);
    }
}

size_t AudioMixer::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [](AudioSource* s) { return s->IsPlaying(); }));
}

void AudioMixer::Sync(AudioSource& s) const {
    const GameTime& t = world_.time();
    if (s.clockFrame_ == t.frameCount) return;
    // Playing sources are brought up to date every frame, so at most one
    // step is missing.
    if (s.IsPlaying()) s.time_ += t.unscaledDeltaTime;
    s.clockFrame_ = t.frameCount;
}

void AudioMixer::SendSettings(AudioSource& s) {
    s.sentVolume_ = s.EffectiveVolume();
    s.sentLoop_ = s.loop;
}

void AudioMixer::Begin(AudioSource& s) {
    s.clockFrame_ = world_.time().frameCount;
    if (!s.mixer_) {
        s.mixer_ = this;
        active_.push_back(&s);
    }
    SendSettings(s);
    if (backend_) backend_->Start(s);
}

void AudioMixer::Pause(AudioSource& s) {
    if (backend_) backend_->Pause(s);
}

void AudioMixer::Resume(AudioSource& s) {
    s.clockFrame_ = world_.time().frameCount;
    if (backend_) backend_->Resume(s);
}

void AudioMixer::Remove(AudioSource& s) {
    if (s.mixer_ != this) return;
    s.mixer_ = nullptr;
    std::erase(active_, &s);
    if (backend_) backend_->Stop(s);
}

void AudioMixer::Update(double unscaledDelta) {
    const uint64_t frame = world_.time().frameCount;
    // Stopping a source edits active_; work from a copy.
    scratch_ = active_;
    for (AudioSource* s : scratch_) {
        if (s->mixer_ != this) continue;
        // A source can only be playing while it takes part in the frame;
        // this catches paths that bypass its disable hook.
        if (!s->IsActiveAndEnabled()) {
            s->Halt();
            continue;
        }
        if (backend_) {
            if (float v = s->EffectiveVolume(); v != s->sentVolume_) backend_->SetVolume(*s, v);
            if (s->loop != s->sentLoop_) backend_->SetLoop(*s, s->loop);
        }
        SendSettings(*s);
        if (!s->IsPlaying()) continue;
        if (s->clockFrame_ != frame) {
            s->time_ += unscaledDelta;
            s->clockFrame_ = frame;
        }
        const double length = s->clip_ ? s->clip_->length : 0;
        if (s->time_ + kTimeEpsilon < length) continue;
        if (s->loop && length > 0) {
            s->time_ = std::fmod(s->time_, length);
            if (s->time_ + kTimeEpsilon >= length) s->time_ = 0;
            continue;
        }
        // The clip is over by itself: no notice, and the backend may let its
        // channel drain.
        s->state_ = AudioSource::State::Stopped;
        s->time_ = 0;
        s->mixer_ = nullptr;
        std::erase(active_, s);
        if (backend_) backend_->Ended(*s);
    }
    scratch_.clear();
}

}  // namespace engine
