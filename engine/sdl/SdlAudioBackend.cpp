#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdl/WavCheck.h"

namespace engine {
namespace {
constexpr int kFirstChannels = 16;
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A decode sharing a core with the main thread must not hold up the first
// frames (it costs as much as drawing them); on a core of its own it runs at
// full speed whatever its priority. Halfway down, not to the lowest: behind a
// frame loop that never sleeps, the lowest would hold the music back seconds.
void LowerPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}
}  // namespace

// One clip decoded on a worker thread. Mix_LoadWAV only reads the mixer's
// output format, fixed while the device is open, so it may run beside the
// main thread's channel calls; the device is not closed before it is joined.
struct SdlAudioBackend::Decode {
    std::thread worker;
    std::atomic<bool> done{false};
    Mix_Chunk* chunk = nullptr;  // written by the worker before `done`
    std::string error;

    explicit Decode(const std::string& path) {
        worker = std::thread([this, path] {
            LowerPriority();
            chunk = LoadSound(path, error);  // the error text is the thread's own
            done.store(true, std::memory_order_release);
        });
    }
    ~Decode() {
        if (worker.joinable()) worker.join();
    }
};

SdlAudioBackend::SdlAudioBackend(const Options& options)
    : clipBudget_(options.clipBudget), streamSeconds_(options.streamSeconds) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError_ = SDL_GetError();
        SDL_Log("No sound: %s", deviceError_.c_str());
        return;
    }
    audioStarted_ = true;
    Mix_Init(MIX_INIT_OGG);
    // No changes allowed: SDL converts the mix for the device, so clips are
    // decoded at their own rate instead of at the device's (four times the
    // bytes for a mono 22 kHz clip on a 44.1 kHz stereo device).
    if (Mix_OpenAudioDevice(options.rate, AUDIO_S16SYS, options.channels, 1024, nullptr, 0) != 0) {
        deviceError_ = Mix_GetError();
        SDL_Log("No sound: %s", deviceError_.c_str());
        return;
    }
    open_ = true;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kFirstChannels);
    channelOwner_.assign(kFirstChannels, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Decodes in flight finish first: they use the device's format.
    for (auto& [path, d] : decodes_) {
        d->worker.join();
        if (d->chunk) Mix_FreeChunk(d->chunk);
    }
    decodes_.clear();
    if (open_) {
        Mix_HaltChannel(-1);
        CloseStream();
        for (auto& [id, v] : voices_)
            if (v.rest) Mix_FreeChunk(v.rest);
        for (auto& [path, h] : chunks_)
            if (h.chunk) Mix_FreeChunk(h.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

uint64_t SdlAudioBackend::KeyOf(const AudioSource& s) {
    return (static_cast<uint64_t>(s.Id().index) << 32) | s.Id().generation;
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.path);
    if (it != chunks_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.chunk;
    }
    std::string why;
    Mix_Chunk* c = nullptr;
    if (!clip.path.empty()) c = LoadSound(clip.path, why);
    if (!c) SDL_Log("Could not load sound %s: %s", clip.path.c_str(), why.c_str());
    Hold(clip.path, c);
    return c;
}

void SdlAudioBackend::Hold(const std::string& path, Mix_Chunk* chunk) {
    Held& h = chunks_[path];
    if (h.chunk) {  // decoded twice (aside and here): keep one
        clipBytes_ -= h.chunk->alen;
        Mix_FreeChunk(h.chunk);
    }
    h.chunk = chunk;
    h.lastUse = ++useClock_;
    if (chunk) {
        clipBytes_ += chunk->alen;
        ++wholeDecodes_;
    }
}

void SdlAudioBackend::Trim() {
    while (clipBytes_ > clipBudget_) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (!it->second.chunk) continue;
            if (oldest != chunks_.end() && oldest->second.lastUse <= it->second.lastUse) continue;
            // A channel may be playing it, draining it or about to loop it,
            // or a paused source waits to begin it.
            bool used = false;
            for (const auto& [id, v] : voices_) used = used || v.whole == it->second.chunk || v.waitingFor == it->first;
            if (!used) oldest = it;
        }
        if (oldest == chunks_.end()) return;  // all in use: over the budget until they end
        clipBytes_ -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

bool SdlAudioBackend::HoldsClip(const std::string& path) const {
    auto it = chunks_.find(path);
    return it != chunks_.end() && it->second.chunk;
}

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
    if (v.streamed && stream_.owner == id) CloseStream();
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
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
    const AudioClip& clip = *s.Clip();
    Voice v;
    v.loop = s.loop;
    v.volume = s.EffectiveVolume();
    const bool isLong = streamSeconds_ >= 0 && clip.length >= streamSeconds_;
    auto held = chunks_.find(clip.path);
    if (isLong && !clip.path.empty() && held == chunks_.end() && !decodes_.count(clip.path) && !Streaming()) {
        if (BeginStream(id, v, clip, s.Time())) {
            voices_[id] = v;
            return;
        }
        // Only a file the decoders cannot read gets here; the whole decode
        // below says why and is not retried.
    }
    if (held == chunks_.end() && !clip.path.empty() &&
        (clip.length >= kBackgroundDecodeSeconds || decodes_.count(clip.path))) {
        // Decoding a long clip takes tens of milliseconds: do it aside and
        // begin the source when it is ready.
        bool aside = decodes_.count(clip.path) > 0;
        if (!aside) {
            try {
                auto decode = std::make_unique<Decode>(clip.path);
                decodes_[clip.path] = std::move(decode);
                aside = true;
            } catch (const std::system_error& e) {
                SDL_Log("Decoding %s here: no thread (%s)", clip.path.c_str(), e.what());
            }
        }
        if (aside) {
            v.waitingFor = clip.path;
            v.startTime = s.Time();
            v.startCounter = SDL_GetPerformanceCounter();
            voices_[id] = v;
            return;
        }
    }
    Mix_Chunk* whole = Chunk(clip);
    if (!whole) return;
    Begin(id, v, whole, s.Time(), clip.path);
    voices_[id] = v;
    Trim();
}

bool SdlAudioBackend::BeginStream(uint64_t id, Voice& v, const AudioClip& clip, double time) {
    std::string why;
    SDL_RWops* file = nullptr;
    Mix_Music* music = OpenMusic(clip.path, file, why);
    if (!music) {
        SDL_Log("Could not stream sound %s: %s", clip.path.c_str(), why.c_str());
        return false;
    }
    double at = std::max(0.0, time);
    if (v.loop && clip.length > 0) at = std::fmod(at, clip.length);
    if (at >= clip.length) {  // nothing left to play
        Mix_FreeMusic(music);
        SDL_RWclose(file);
        v.whole = nullptr;
        return true;
    }
    stream_ = {id, music, file};
    v.streamed = true;
    Mix_VolumeMusic(MixVolume(v.volume));
    if (Mix_FadeInMusicPos(music, v.loop ? -1 : 0, 0, at) < 0) {
        SDL_Log("Could not play sound %s: %s", clip.path.c_str(), Mix_GetError());
        return true;  // the voice holds the stream until it is released: silent, as a failed channel
    }
    if (v.paused) Mix_PauseMusic();
    return true;
}

void SdlAudioBackend::CloseStream() {
    if (!stream_.music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(stream_.music);
    SDL_RWclose(stream_.file);
    stream_ = {};
}

void SdlAudioBackend::Begin(uint64_t id, Voice& v, Mix_Chunk* whole, double time, const std::string& path) {
    v.whole = whole;
    v.waitingFor.clear();
    // The mixer may start a source part-way (a backend change while it
    // plays, a clip decoded after its start); play the rest of the clip from
    // that point.
    const int frameBytes = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
    double frames = std::floor(std::max(0.0, time) * frequency_);
    const double clipFrames = static_cast<double>(whole->alen / static_cast<Uint32>(frameBytes));
    if (v.loop && clipFrames > 0) frames = std::fmod(frames, clipFrames);
    if (frames >= clipFrames) return;  // nothing left to play: no channel
    const Uint32 offset = static_cast<Uint32>(frames) * static_cast<Uint32>(frameBytes);
    if (offset > 0 && offset < whole->alen) {
        v.rest = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        if (v.rest) v.rest->volume = whole->volume;
        v.loopAfterRest = v.loop;
    }
    v.channel = TakeChannel(id);
    Mix_Volume(v.channel, MixVolume(v.volume));
    const bool loopsWhole = v.loop && !v.rest;
    if (Mix_PlayChannel(v.channel, v.rest ? v.rest : whole, loopsWhole ? -1 : 0) < 0)
        SDL_Log("Could not play sound %s: %s", path.c_str(), Mix_GetError());
    if (v.paused) Mix_Pause(v.channel);
}

void SdlAudioBackend::BeginWaiting(uint64_t id, Voice& v) {
    auto it = chunks_.find(v.waitingFor);
    if (it == chunks_.end() || v.paused) return;
    const std::string path = v.waitingFor;
    if (!it->second.chunk || v.ended) {
        v.waitingFor.clear();  // failed to decode, or over already: stays silent
        return;
    }
    const uint64_t ticks = SDL_GetPerformanceCounter() - v.startCounter - v.pausedTicks;
    const double elapsed = static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
    it->second.lastUse = ++useClock_;
    Begin(id, v, it->second.chunk, v.startTime + elapsed, path);
}

void SdlAudioBackend::Stop(const AudioSource& s) {
    if (!open_) return;
    Release(KeyOf(s));
    Trim();  // what it played may be the clip over the budget
}

void SdlAudioBackend::Pause(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.pausedAt = SDL_GetPerformanceCounter();
    if (it->second.streamed) Mix_PauseMusic();
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void SdlAudioBackend::Resume(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end() || !it->second.paused) return;
    Voice& v = it->second;
    v.paused = false;
    v.pausedTicks += SDL_GetPerformanceCounter() - v.pausedAt;
    if (v.streamed) Mix_ResumeMusic();
    if (v.channel >= 0) Mix_Resume(v.channel);
    else if (!v.waitingFor.empty()) BeginWaiting(it->first, v);  // its decode may have finished while it was paused
}

void SdlAudioBackend::SetVolume(const AudioSource& s, float volume) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.streamed) Mix_VolumeMusic(MixVolume(volume));
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, MixVolume(volume));
}

void SdlAudioBackend::SetLoop(const AudioSource& s, bool loop) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end() || it->second.ended) return;
    if (!it->second.waitingFor.empty()) {
        it->second.loop = loop;  // it begins with the flag it has then
        return;
    }
    // A mixer channel's loop count is fixed when it starts: start again from
    // where the mixer's clock says the source is.
    const bool paused = it->second.paused;
    Start(s);
    if (paused) Pause(s);
}

void SdlAudioBackend::Ended(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it != voices_.end()) it->second.ended = true;
}

void SdlAudioBackend::CollectDecodes(bool wait) {
    bool any = false;
    for (auto it = decodes_.begin(); it != decodes_.end();) {
        Decode& d = *it->second;
        if (!wait && !d.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        d.worker.join();
        if (!d.chunk) SDL_Log("Could not load sound %s: %s", it->first.c_str(), d.error.c_str());
        Hold(it->first, d.chunk);
        it = decodes_.erase(it);
        any = true;
    }
    if (!any) return;
    for (auto& [id, v] : voices_)
        if (!v.waitingFor.empty()) BeginWaiting(id, v);
    Trim();
}

void SdlAudioBackend::Poll() {
    if (!open_) return;
    CollectDecodes(false);
    std::vector<uint64_t> drained;
    for (auto& [id, v] : voices_) {
        if (v.streamed) {
            if (v.ended && !v.paused && !Mix_PlayingMusic()) drained.push_back(id);
            continue;
        }
        if (v.channel < 0) {
            // Never begun (waiting, or nothing left to play): over when the mixer says so.
            if (v.ended) drained.push_back(id);
            continue;
        }
        if (v.paused || Mix_Playing(v.channel)) continue;
        if (v.loopAfterRest && !v.ended) {
            Mix_PlayChannel(v.channel, v.whole, -1);
            Mix_FreeChunk(v.rest);
            v.rest = nullptr;
            v.loopAfterRest = false;
        } else if (v.ended) {
            drained.push_back(id);
        }
    }
    for (uint64_t id : drained) Release(id);
    if (!drained.empty()) Trim();
}

void SdlAudioBackend::FinishDecodes() {
    CollectDecodes(true);
    Poll();
}

int SdlAudioBackend::ChannelsInUse() const {
    int n = 0;
    for (const auto& [id, v] : voices_) n += v.channel >= 0 ? 1 : 0;
    return n;
}

int SdlAudioBackend::SourcesWaiting() const {
    int n = 0;
    for (const auto& [id, v] : voices_) n += v.waitingFor.empty() ? 0 : 1;
    return n;
}

}  // namespace engine
