#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "AudioBackend.h"

namespace engine {

class AudioClip;

/// Sound on SDL_mixer: each playing source on a mixer channel of its own,
/// with its loop flag and volume; the music is a source like any other. The
/// world's mixer keeps the playing state and tells this backend what to
/// mirror, so without an audio device (none present, SDL_AUDIODRIVER=dummy
/// failing, a busy device) everything plays silently with the same states.
/// Clips are decoded once, on first use, and kept.
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// False when no device opened (sound is then silent).
    bool HasDevice() const { return open_; }
    /// Why there is no device; empty when there is one.
    const std::string& DeviceError() const { return deviceError_; }

    void Start(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Resume(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    void SetLoop(const AudioSource& source, bool loop) override;
    void Ended(const AudioSource& source) override;

    /// Once a frame: loops that had to begin part-way through their clip
    /// carry on from the clip's start, and drained channels are freed.
    void Poll();
    /// Channels held by sources (playing, paused or draining).
    int ChannelsInUse() const { return static_cast<int>(voices_.size()); }
    /// Decoded clips held, and their bytes.
    size_t ClipBytes() const;

private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* whole = nullptr;
        Mix_Chunk* rest = nullptr;  // the clip from a start point on; owned, shares `whole`'s samples
        bool loopAfterRest = false;
        bool ended = false;  // the mixer's clock finished it; the channel may still be draining
        bool paused = false;
    };

    Mix_Chunk* Chunk(const AudioClip& clip);
    int TakeChannel(uint64_t owner);
    void Release(uint64_t id);
    static uint64_t KeyOf(const AudioSource& source);

    bool open_ = false;
    bool audioStarted_ = false;
    std::string deviceError_;
    int frequency_ = 44100, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    std::unordered_map<uint64_t, Voice> voices_;
    std::vector<uint64_t> channelOwner_;  // 0: free
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed to load, not retried
};

}  // namespace engine
