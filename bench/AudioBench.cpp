// What sound costs where it is made. The music streams from its file, so the
// audio callback decodes as it mixes: BM_MixCallback compares one callback
// (1024 samples) of the music streamed against the same music decoded whole
// and mixed from memory, and against nothing playing, on SDL's disk driver writing to /dev/null without
// waiting, so callbacks follow each other as fast as they are made. The
// others are the main thread's share at a start: opening the music's stream
// against decoding it whole, and decoding a voice-over again after the
// clip budget dropped it.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/WavCheck.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// When each callback ended, as the audio thread saw it.
class CallbackClock {
public:
    CallbackClock() { Mix_SetPostMix(&CallbackClock::Post, this); }
    ~CallbackClock() { Mix_SetPostMix(nullptr, nullptr); }
    CallbackClock(const CallbackClock&) = delete;

    /// Seconds taken by the next `count` callbacks.
    double Next(int count) {
        const uint64_t first = ended_.load() + 1;  // a whole callback from its start
        while (ended_.load() < first) std::this_thread::yield();
        const Clock::time_point from = Stamp();
        while (ended_.load() < first + count) std::this_thread::yield();
        return std::chrono::duration<double>(Stamp() - from).count();
    }

private:
    static void SDLCALL Post(void* self, Uint8*, int) {
        auto* c = static_cast<CallbackClock*>(self);
        {
            std::lock_guard<std::mutex> lock(c->mutex_);
            c->last_ = Clock::now();
        }
        c->ended_.fetch_add(1);
    }
    Clock::time_point Stamp() {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_;
    }
    std::atomic<uint64_t> ended_{0};
    std::mutex mutex_;
    Clock::time_point last_;
};

// Arg 2: the music streamed; 1: decoded whole (waited for before timing);
// 0: nothing playing, the driver's own round.
void BM_MixCallback(benchmark::State& state) {
    const bool streamed = state.range(0) == 2;
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    AssetLoader assets(PIZZA_CONTENT_DIR);
    World world;
    SdlAudioBackend::Options options;
    if (!streamed) options.streamSeconds = -1;
    auto owned = std::make_unique<SdlAudioBackend>(options);
    SdlAudioBackend* backend = owned.get();
    if (!backend->HasDevice()) {
        state.SkipWithError(backend->DeviceError().c_str());
        return;
    }
    world.audio().SetBackend(std::move(owned));
    auto* music = world.CreateObject("Music")->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->SetClip(assets.LoadClip("audio/music/bgMusic.ogg"));
    if (state.range(0) > 0) music->Play();
    backend->FinishDecodes();
    if (backend->Streaming() != streamed) {
        state.SkipWithError("the music did not take the path asked for");
        return;
    }
    constexpr int kCallbacks = 64;
    CallbackClock clock;
    for (auto _ : state) state.SetIterationTime(clock.Next(kCallbacks) / kCallbacks);
    state.counters["clipBytes"] = static_cast<double>(backend->ClipBytes());
    world.audio().SetBackend(nullptr);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}
BENCHMARK(BM_MixCallback)->ArgName("music")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The main thread's part of starting a clip: arg 1 opens the music for
// streaming, arg 0 decodes it whole (what a start waited for, or a worker
// did, before it streamed).
void BM_StartMusic(benchmark::State& state) {
    const bool streamed = state.range(0) != 0;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;  // opens the mixer at the game's format
    if (!backend.HasDevice()) {
        state.SkipWithError(backend.DeviceError().c_str());
        return;
    }
    const std::string path = std::string(PIZZA_CONTENT_DIR) + "/audio/music/bgMusic.ogg";
    std::string why;
    for (auto _ : state) {
        if (streamed) {
            SDL_RWops* file = nullptr;
            Mix_Music* music = OpenMusic(path, file, why);
            benchmark::DoNotOptimize(music);
            if (music) Mix_FreeMusic(music);
            if (file) SDL_RWclose(file);
        } else {
            Mix_Chunk* chunk = LoadSound(path, why);
            benchmark::DoNotOptimize(chunk);
            if (chunk) Mix_FreeChunk(chunk);
        }
    }
}
BENCHMARK(BM_StartMusic)->ArgName("streamed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Decoding one of the longest voice-overs (about 3 s) whole, as on its first
// use or after the budget dropped it.
void BM_DecodeVoiceOver(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    if (!backend.HasDevice()) {
        state.SkipWithError(backend.DeviceError().c_str());
        return;
    }
    const std::string path = std::string(PIZZA_CONTENT_DIR) + "/audio/voice/vo_eat.ogg";
    std::string why;
    size_t bytes = 0;
    for (auto _ : state) {
        Mix_Chunk* chunk = LoadSound(path, why);
        benchmark::DoNotOptimize(chunk);
        if (chunk) {
            bytes = chunk->alen;
            Mix_FreeChunk(chunk);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DecodeVoiceOver)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
