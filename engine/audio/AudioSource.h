#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioMixer;

/// Plays one clip at a time on its object. Playback runs on real time (the
/// time scale does not slow sound) and ends by itself after the clip's length
/// unless the source loops.
///
/// Rules the game relies on:
/// - Play() starts the clip from its beginning, also when it is playing.
/// - Making the clip the source already holds its clip again changes nothing;
///   a different clip (or none) stops a playing source, as engines usually
///   do, so "assign clip, then Play if !IsPlaying()" starts the new sound.
/// - Play() without a clip, with a clip of zero length, or on a source that
///   is disabled or whose object is inactive leaves it not playing.
/// - Disabling the source or deactivating its object stops it; playOnAwake
///   plays the clip each time the source becomes enabled.
/// - Notices: "#play OBJECT CLIP" whenever a clip starts from its beginning;
///   "#stop OBJECT" whenever code calls Stop(), playing or not (not when a
///   clip ends, is replaced, or the source is disabled).
class AudioSource final : public Cloneable<AudioSource, Behaviour> {
public:
    bool loop = false;
    /// 0..1; values outside are clamped when sound is made.
    float volume = 1;
    bool playOnAwake = true;
    bool mute = false;

    AudioSource() = default;
    /// A copy takes the settings, not the playback: copies start silent.
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    void Play();
    void Stop();
    /// Holds the position; a paused source is not playing. No-op unless playing.
    void Pause();
    /// Carries on from the held position. No-op unless paused.
    void UnPause();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }

    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);
    /// Seconds into the clip (0 when stopped).
    double Time() const { return time_; }
    /// What a backend should play at: `volume` clamped to 0..1, or 0 when muted.
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    enum class State { Stopped, Playing, Paused };
    /// Ends playback without a notice (replaced clip, disable, clip over).
    void Halt();
    std::string ObjectName() const;

    AudioClipPtr clip_;
    State state_ = State::Stopped;
    double time_ = 0;
    uint64_t clockFrame_ = 0;      // frame whose audio step `time_` already includes
    AudioMixer* mixer_ = nullptr;  // set while playing or paused
    float sentVolume_ = 0;         // last values given to the backend
    bool sentLoop_ = false;
};

}  // namespace engine
