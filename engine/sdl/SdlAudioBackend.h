#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

/// Sound on SDL_mixer: each playing source on a mixer channel of its own,
/// with its loop flag and volume; the music is a source like any other. The
/// world's mixer keeps the playing state and tells this backend what to
/// mirror, so without an audio device (none present, SDL_AUDIODRIVER=dummy
/// failing, a busy device) everything plays silently with the same states.
///
/// Memory: the mix runs at the rate and channel count the clips are recorded
/// at (SDL converts the mix for the device), so a decoded clip is no larger
/// than its own samples. A long clip (the music) is streamed from its file
/// through SDL_mixer's music stream, never decoded whole. Short clips are
/// decoded on first use and kept within a byte budget: past it the clips
/// used least recently go (never one a channel still plays) and are decoded
/// again when asked. A long clip that finds the stream taken is decoded
/// whole on a worker thread so a start does not wait for it: the source's
/// channel begins when the decode is ready, at the point the source has
/// reached by then, and until then it is silent with its state (paused,
/// volume, loop) kept here.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Clips at least this long are streamed, or decoded in the background
    /// when the stream is taken.
    static constexpr double kBackgroundDecodeSeconds = 3.0;
    /// What tools/make-sounds records: 22.05 kHz mono.
    static constexpr int kMixRate = 22050;
    static constexpr int kMixChannels = 1;
    /// Decoded short clips kept: about 47 s of sound at the mix's format, a
    /// few steps' worth of effects and voice-overs.
    static constexpr size_t kDefaultClipBudget = 2u << 20;

    struct Options {
        int rate = kMixRate;
        int channels = kMixChannels;
        size_t clipBudget = kDefaultClipBudget;
        /// Clips at least this long play through the stream; a negative
        /// value streams none.
        double streamSeconds = kBackgroundDecodeSeconds;
    };

    SdlAudioBackend() : SdlAudioBackend(Options{}) {}
    explicit SdlAudioBackend(const Options& options);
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

    /// Once a frame: sources waiting for a background decode that is done
    /// begin, loops that had to begin part-way through their clip carry on
    /// from the clip's start, and drained channels are freed.
    void Poll();
    /// Channels held by sources (playing, paused or draining); a source
    /// waiting for its clip holds none yet.
    int ChannelsInUse() const;
    /// Sources waiting for their clip's background decode.
    int SourcesWaiting() const;
    /// Clips being decoded in the background.
    int DecodesInFlight() const { return static_cast<int>(decodes_.size()); }
    /// Waits for the background decodes, then polls (the sources waiting on
    /// them begin).
    void FinishDecodes();
    /// Bytes of the decoded clips held.
    size_t ClipBytes() const { return clipBytes_; }
    /// Whether `path` is decoded and held now.
    bool HoldsClip(const std::string& path) const;
    /// Decodes of whole clips so far (a clip dropped and asked again counts twice).
    int WholeDecodes() const { return wholeDecodes_; }
    /// Whether a source is playing (or pausing, or draining) through the stream.
    bool Streaming() const { return stream_.owner != 0; }
    /// The mix's format as the device was opened with.
    int Rate() const { return frequency_; }
    int Channels() const { return channels_; }

private:
    struct Voice {
        int channel = -1;  // -1: waiting for its clip's decode, or nothing left to play
        Mix_Chunk* whole = nullptr;
        Mix_Chunk* rest = nullptr;  // the clip from a start point on; owned, shares `whole`'s samples
        bool loopAfterRest = false;
        bool streamed = false;  // plays through the music stream, not a channel
        bool ended = false;     // the mixer's clock finished it; the channel may still be draining
        bool paused = false;
        // While waiting for a decode: where the clip was to start, and the
        // clock since then (paused time left out).
        std::string waitingFor;  // the clip's path; empty once begun
        double startTime = 0;
        uint64_t startCounter = 0, pausedAt = 0, pausedTicks = 0;
        bool loop = false;
        float volume = 1;
    };
    struct Decode;
    struct Held {
        Mix_Chunk* chunk = nullptr;  // nullptr: failed to load, not retried
        uint64_t lastUse = 0;
    };
    // The one music stream SDL_mixer has, and the source playing through it.
    struct Stream {
        uint64_t owner = 0;
        Mix_Music* music = nullptr;
        SDL_RWops* file = nullptr;  // closed here: the music only reads it
    };

    Mix_Chunk* Chunk(const AudioClip& clip);
    void Hold(const std::string& path, Mix_Chunk* chunk);
    /// Frees the least recently used clips no channel plays until the held
    /// bytes are within the budget.
    void Trim();
    bool BeginStream(uint64_t id, Voice& v, const AudioClip& clip, double time);
    void CloseStream();
    void Begin(uint64_t id, Voice& v, Mix_Chunk* whole, double time, const std::string& path);
    void BeginWaiting(uint64_t id, Voice& v);
    void CollectDecodes(bool wait);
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
    size_t clipBudget_ = kDefaultClipBudget;
    double streamSeconds_ = kBackgroundDecodeSeconds;
    std::unordered_map<std::string, Held> chunks_;
    size_t clipBytes_ = 0;
    uint64_t useClock_ = 0;
    int wholeDecodes_ = 0;
    Stream stream_;
    std::unordered_map<std::string, std::unique_ptr<Decode>> decodes_;  // by clip path, until collected
};

}  // namespace engine
