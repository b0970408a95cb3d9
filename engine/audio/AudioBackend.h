#pragma once

namespace engine {

class AudioSource;

/// Where sound is actually made (SDL_mixer in windowed runs). The mixer keeps
/// the authoritative playing state on its own clock and only tells the
/// backend what to mirror, so a run sounds or stays silent without changing
/// any rule of the game. A backend keys its channels by the source's Id();
/// the source passed in is valid only during the call.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Start the source's clip at source.Time() with its loop flag and
    /// EffectiveVolume(); a channel already playing for the source restarts.
    virtual void Start(const AudioSource& source) = 0;
    /// Silence the source at once and free its channel.
    virtual void Stop(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void Resume(const AudioSource& source) = 0;
    /// 0..1, already zero for a muted source.
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
    virtual void SetLoop(const AudioSource& source, bool loop) = 0;
    /// The mixer's clock reached the end of a clip that does not loop. The
    /// device may still be emptying its buffer, so the default lets the
    /// channel run out by itself instead of cutting the tail.
    virtual void Ended(const AudioSource& /*source*/) {}
};

}  // namespace engine
