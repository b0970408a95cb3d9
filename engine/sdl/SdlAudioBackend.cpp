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

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError_ = SDL_GetError();
        SDL_Log("No sound: %s", deviceError_.c_str());
        return;
    }
    audioStarted_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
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
    return (static_cast<uint64_t>(s.Id().index) << 32) | s.Id().generation;
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.path);
    if (it != chunks_.end()) return it->second;
    std::string why;
    Mix_Chunk* c = nullptr;
    if (!clip.path.empty()) c = LoadSound(clip.path, why);
    if (!c) SDL_Log("Could not load sound %s: %s", clip.path.c_str(), why.c_str());
    chunks_[clip.path] = c;
    return c;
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
    if (!chunks_.count(clip.path) && !clip.path.empty() &&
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
    if (!it->second || v.ended) {
        v.waitingFor.clear();  // failed to decode, or over already: stays silent
        return;
    }
    const uint64_t ticks = SDL_GetPerformanceCounter() - v.startCounter - v.pausedTicks;
    const double elapsed = static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
    Begin(id, v, it->second, v.startTime + elapsed, path);
}

void SdlAudioBackend::Stop(const AudioSource& s) {
    if (open_) Release(KeyOf(s));
}

void SdlAudioBackend::Pause(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.pausedAt = SDL_GetPerformanceCounter();
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void SdlAudioBackend::Resume(const AudioSource& s) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end() || !it->second.paused) return;
    Voice& v = it->second;
    v.paused = false;
    v.pausedTicks += SDL_GetPerformanceCounter() - v.pausedAt;
    if (v.channel >= 0) Mix_Resume(v.channel);
    else if (!v.waitingFor.empty()) BeginWaiting(it->first, v);  // its decode may have finished while it was paused
}

void SdlAudioBackend::SetVolume(const AudioSource& s, float volume) {
    auto it = voices_.find(KeyOf(s));
    if (it == voices_.end()) return;
    it->second.volume = volume;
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
        chunks_[it->first] = d.chunk;
        it = decodes_.erase(it);
        any = true;
    }
    if (!any) return;
    for (auto& [id, v] : voices_)
        if (!v.waitingFor.empty()) BeginWaiting(id, v);
}

void SdlAudioBackend::Poll() {
    if (!open_) return;
    CollectDecodes(false);
    std::vector<uint64_t> drained;
    for (auto& [id, v] : voices_) {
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

size_t SdlAudioBackend::ClipBytes() const {
    size_t n = 0;
    for (const auto& [path, c] : chunks_)
        if (c) n += c->alen;
    return n;
}

}  // namespace engine
