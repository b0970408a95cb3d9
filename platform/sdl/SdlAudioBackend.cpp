/*
 * Plays each source on its own SDL_mixer channel, keyed by a number made from the source's id.
 * Start loads or reuses the decoded clip, claims a channel and records a voice; later calls look
 * that voice up and do nothing when there is none. Ended only marks a voice; Poll then frees it
 * once its channel is silent, and also turns a part-way start into a full loop. Release keeps the
 * voice map and the channel owners in step.
 */
#include "SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "AudioClip.h"
#include "AudioSource.h"

namespace engine {
namespace {
constexpr int kFirstChannels = 16;
// Clamps first, so volumes outside 0 to 1 stay in the mixer's range; 0.5 gives 64 out of 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError_ = SDL_GetError();
        SDL_Log("No sound: %s", deviceError_.c_str());
        return;
    }
    // Set before the device opens, so the destructor still quits the mixer and the audio subsystem
    // when Mix_OpenAudio fails.
    audioStarted_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        deviceError_ = Mix_GetError();
        SDL_Log("No sound: %s", deviceError_.c_str());
        return;
    }
    open_ = true;
    // The device may run in another format than the one asked for, and Start works out byte
    // offsets from these values.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kFirstChannels);
    channelOwner_.assign(kFirstChannels, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        // These chunks borrow samples from the whole clips in chunks_, so they are freed before
        // them.
        for (auto& [id, v] : voices_)
            if (v.rest) Mix_FreeChunk(v.rest);
        for (auto& [path, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (audioStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

uint64_t SdlAudioBackend::KeyOf(const AudioSource& s) {
    // Index in the high half, generation in the low: index 3 with generation 2 gives 0x300000002,
    // so a reused index with a new generation is a different voice.
    return (static_cast<uint64_t>(s.Id().index) << 32) | s.Id().generation;
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = clip.path.empty() ? nullptr : Mix_LoadWAV(clip.path.c_str());
    if (!c) SDL_Log("Could not load sound %s: %s", clip.path.c_str(), Mix_GetError());
    chunks_[clip.path] = c;
    return c;
}

// Tries the lowest free channel, then one whose ended voice has gone silent, and last doubles the
// pool: 16 busy channels become 32 and the caller gets channel 16. The channel is marked as owned
// before Start records the voice.
int SdlAudioBackend::TakeChannel(uint64_t owner) {
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
        if (channelOwner_[ch] == 0) {
            channelOwner_[ch] = owner;
            return static_cast<int>(ch);
        }
    }
    // A channel whose clip ran out can go to someone else now.
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
        auto it = voices_.find(channelOwner_[ch]);
        if (it != voices_.end() && it->second.ended && !Mix_Playing(static_cast<int>(ch))) {
            Release(channelOwner_[ch]);
            channelOwner_[ch] = owner;
            return static_cast<int>(ch);
        }
    }
    const size_t old = channelOwner_.size();
    Mix_AllocateChannels(static_cast<int>(old * 2));
    channelOwner_.resize(old * 2, 0);
    channelOwner_[old] = owner;
    return static_cast<int>(old);
}

void SdlAudioBackend::Release(uint64_t id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        // Frees the slot only while this id still owns it, so another source's claim is left
        // alone.
        if (static_cast<size_t>(v.channel) < channelOwner_.size() && channelOwner_[v.channel] == id)
            channelOwner_[v.channel] = 0;
    }
    if (v.rest) Mix_FreeChunk(v.rest);
    voices_.erase(it);
}

void SdlAudioBackend::Start(const AudioSource& s) {
    if (!open_) return;
    const uint64_t id = KeyOf(s);
    Release(id);  // a restart cuts what the source was playing, tail included
    if (!s.Clip()) return;
    Mix_Chunk* whole = Chunk(*s.Clip());
    if (!whole) return;
    Voice v;
    v.whole = whole;
    // The mixer may start a source part-way (a backend change while it
    // plays); play the rest of the clip from that point.
    const int frameBytes = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
    // Flooring to whole frames keeps the offset on a frame boundary: 1.5 s at 44100 Hz in 16-bit
    // stereo is 66150 frames of 4 bytes, or byte 264600.
    const double frames = std::floor(std::max(0.0, s.Time()) * frequency_);
    const Uint32 offset = static_cast<Uint32>(frames) * static_cast<Uint32>(frameBytes);
    if (offset > 0 && offset < whole->alen) {
        v.rest = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        if (v.rest) v.rest->volume = whole->volume;
        // The rest itself plays once, since looping it would repeat from the start point; Poll
        // starts the whole clip on loop afterwards.
        v.loopAfterRest = s.loop;
    }
    v.channel = TakeChannel(id);
    Mix_Volume(v.channel, MixVolume(s.EffectiveVolume()));
    const bool loopsWhole = s.loop && !v.rest;
    if (Mix_PlayChannel(v.channel, v.rest ? v.rest : whole, loopsWhole ? -1 : 0) < 0)
        SDL_Log("Could not play sound %s: %s", s.Clip()->path.c_str(), Mix_GetError());
    voices_[id] = v;
}

void SdlAudioBackend::Stop(const AudioSource& s) {
    if (open_) Release(KeyOf(s));
}

void SdlAudioBackend::Pause(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end()) return;
    it->second.paused = true;
    Mix_Pause(it->second.channel);
}

void SdlAudioBackend::Resume(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end()) return;
    it->second.paused = false;
    Mix_Resume(it->second.channel);
}

void SdlAudioBackend::SetVolume(const AudioSource& s, float volume) {
    auto it = voices_.find(KeyOf(s));
    if (it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
}

void SdlAudioBackend::SetLoop(const AudioSource& s, bool) {
    // A mixer channel's loop count is fixed when it starts: start again from
    // where the mixer's clock says the source is.
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end() || it->second.ended) return;
    // Read before Start, which erases this voice and records a new, unpaused one.
    const bool paused = it->second.paused;
    Start(s);
    if (paused) Pause(s);
}

void SdlAudioBackend::Ended(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it != voices_.end()) it->second.ended = true;
}

void SdlAudioBackend::Poll() {
    if (!open_) return;
    std::vector<uint64_t> drained;
    for (auto& [id, v] : voices_) {
        if (v.paused || Mix_Playing(v.channel)) continue;
        // The rest has run out but the source still loops. Clearing the flag makes this switch
        // happen once.
        if (v.loopAfterRest && !v.ended) {
            Mix_PlayChannel(v.channel, v.whole, -1);
            Mix_FreeChunk(v.rest);
            v.rest = nullptr;
            v.loopAfterRest = false;
        } else if (v.ended) {
            // Collected for later because Release erases from the map being walked.
            drained.push_back(id);
        }
    }
    for (uint64_t id : drained) Release(id);
}

size_t SdlAudioBackend::ClipBytes() const {
    size_t n = 0;
    for (const auto& [path, c] : chunks_)
        if (c) n += c->alen;
    return n;
}

}  // namespace engine
