#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/WavCheck.h"

using namespace engine;

namespace {

// One run of a sound script: a click that ends by itself, a click restarted
// while playing, a looping music source paused and resumed, and a stop.
// Returns each frame's playing flags of (click, music).
std::string PlayScript(World& world, AudioClipPtr click, AudioClipPtr music) {
    auto* clickSource = world.CreateObject("Click")->AddComponent<AudioSource>();
    clickSource->playOnAwake = false;
    clickSource->SetClip(click);
    auto* musicSource = world.CreateObject("Music")->AddComponent<AudioSource>();
    musicSource->playOnAwake = false;
    musicSource->loop = true;
    musicSource->SetClip(music);

    std::string states;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0 / 60);
            states += clickSource->IsPlaying() ? 'C' : '-';
            states += musicSource->IsPlaying() ? 'M' : (musicSource->IsPaused() ? 'p' : '-');
            states += ' ';
        }
    };
    clickSource->Play();
    musicSource->Play();
    frames(3);
    clickSource->Play();  // restart
    frames(static_cast<int>(click->length * 60) + 2);
    musicSource->Pause();
    frames(2);
    musicSource->UnPause();
    frames(2);
    musicSource->volume = 0.3f;
    frames(1);
    musicSource->Stop();
    frames(1);
    return states;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    AssetLoader assets{PIZZA_CONTENT_DIR};
    AudioClipPtr click = assets.LoadClip("audio/sfx/uiClick1.ogg");
    AudioClipPtr music = assets.LoadClip("audio/music/bgMusic.ogg");

    /// Every clip decoded whole, the music aside: the channel paths.
    static SdlAudioBackend::Options Whole() {
        SdlAudioBackend::Options o;
        o.streamSeconds = -1;
        return o;
    }

    /// Gives `world` a device backend and returns it.
    static SdlAudioBackend* Install(World& world, const SdlAudioBackend::Options& options = {}) {
        auto owned = std::make_unique<SdlAudioBackend>(options);
        SdlAudioBackend* backend = owned.get();
        world.audio().SetBackend(std::move(owned));
        return backend;
    }
};

TEST_F(SdlAudioBackendTest, PlayingStatesMatchTheHeadlessMixerWithOrWithoutADevice) {
    std::string headless;
    {
        World world;
        headless = PlayScript(world, click, music);
    }
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
        World world;
        auto backend = std::make_unique<SdlAudioBackend>();
        EXPECT_EQ(backend->HasDevice(), std::string(driver) == "dummy") << backend->DeviceError();
        world.audio().SetBackend(std::move(backend));
        EXPECT_EQ(PlayScript(world, click, music), headless) << driver;
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SdlAudioBackendTest, EachSourcePlaysOnAChannelOfItsOwn) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    SdlAudioBackend* backend = Install(world, Whole());
    ASSERT_TRUE(backend->HasDevice()) << backend->DeviceError();

    auto* a = world.CreateObject("A")->AddComponent<AudioSource>();
    auto* b = world.CreateObject("B")->AddComponent<AudioSource>();
    a->playOnAwake = b->playOnAwake = false;
    a->SetClip(click);
    b->SetClip(music);
    // Both loop: the dummy device plays in real time, and a busy machine can
    // stall this thread longer than the click lasts.
    a->loop = b->loop = true;
    a->Play();
    b->Play();
    world.Step(1.0 / 60);
    backend->FinishDecodes();  // the music is long: decoded aside
    EXPECT_EQ(backend->ChannelsInUse(), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);

    a->Play();  // a restart keeps to one channel
    EXPECT_EQ(backend->ChannelsInUse(), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);

    b->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    b->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);

    b->Stop();
    EXPECT_EQ(backend->ChannelsInUse(), 1);
    a->gameObject()->SetActive(false);  // disabling stops too
    EXPECT_EQ(backend->ChannelsInUse(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_GT(backend->ClipBytes(), 0u);  // both clips decoded once, kept
}

TEST_F(SdlAudioBackendTest, SourcesPlayingWhenSoundArrivesCarryOn) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    auto* m = world.CreateObject("Music")->AddComponent<AudioSource>();
    m->playOnAwake = false;
    m->loop = true;
    m->SetClip(music);
    m->Play();
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    SdlAudioBackend* backend = Install(world, Whole());
    backend->FinishDecodes();
    EXPECT_EQ(backend->ChannelsInUse(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    m->loop = false;  // a channel's loop is fixed at its start: it starts again from where the clip is
    world.Step(1.0 / 60);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(m->IsPlaying());
}

// Decoded whole, the music (24 s) is decoded on a worker; until Poll collects it, its
// source waits without a channel. Whatever happens to the source meanwhile
// touches no other channel (SDL_mixer reads channel -1 as "all of them") and
// leaves nothing playing that should not be.
TEST_F(SdlAudioBackendTest, ALongClipWaitsForItsDecodeWithoutTouchingOtherChannels) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* name;
        void (*beforeDecode)(AudioSource& music, World& world);
        bool paused;  // the music's state once decoded
        int playing;  // channels playing (or paused) then, the looping click's included
    };
    const Case cases[] = {
        {"untouched", [](AudioSource&, World&) {}, false, 2},
        {"stopped", [](AudioSource& m, World&) { m.Stop(); }, false, 1},
        {"paused then stopped",
         [](AudioSource& m, World&) {
             m.Pause();
             m.Stop();
         },
         false, 1},
        {"disabled", [](AudioSource& m, World&) { m.gameObject()->SetActive(false); }, false, 1},
        {"paused", [](AudioSource& m, World&) { m.Pause(); }, true, 1},
        {"quieter, no loop",
         [](AudioSource& m, World& w) {
             m.volume = 0.25f;
             m.loop = false;
             w.Step(1.0 / 60);
         },
         false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SdlAudioBackend* backend = Install(world, Whole());
        ASSERT_TRUE(backend->HasDevice()) << backend->DeviceError();
        auto* clickSource = world.CreateObject("Click")->AddComponent<AudioSource>();
        clickSource->playOnAwake = false;
        clickSource->loop = true;
        clickSource->SetClip(click);
        clickSource->Play();  // short: plays at once, on channel 0
        auto* m = world.CreateObject("Music")->AddComponent<AudioSource>();
        m->playOnAwake = false;
        m->loop = true;
        m->SetClip(music);
        m->Play();
        EXPECT_EQ(backend->SourcesWaiting(), 1);
        EXPECT_EQ(backend->DecodesInFlight(), 1);
        EXPECT_EQ(backend->ChannelsInUse(), 1);

        c.beforeDecode(*m, world);
        EXPECT_EQ(Mix_Playing(-1), 1);
        EXPECT_EQ(Mix_Paused(-1), 0);
        EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

        backend->FinishDecodes();
        EXPECT_EQ(backend->DecodesInFlight(), 0);
        EXPECT_EQ(Mix_Playing(-1), c.playing);
        EXPECT_EQ(Mix_Paused(-1), 0);  // a paused source begins when it is resumed
        EXPECT_EQ(backend->SourcesWaiting(), c.paused ? 1 : 0);
        EXPECT_EQ(m->IsPaused(), c.paused);
        if (c.paused) {
            m->UnPause();
            EXPECT_EQ(backend->SourcesWaiting(), 0);
            EXPECT_EQ(Mix_Playing(-1), 2);
        }
        if (c.playing == 2 || c.paused) {
            EXPECT_EQ(Mix_Volume(1, -1), static_cast<int>(std::lround(m->EffectiveVolume() * MIX_MAX_VOLUME)));
            m->Pause();
            EXPECT_EQ(Mix_Paused(-1), 1);
        }
        EXPECT_GT(backend->ClipBytes(), 0u);
    }
}

TEST_F(SdlAudioBackendTest, ABackendGoesWithADecodeInFlight) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    SdlAudioBackend* backend = Install(world, Whole());
    auto* m = world.CreateObject("Music")->AddComponent<AudioSource>();
    m->playOnAwake = false;
    m->SetClip(music);
    m->Play();
    EXPECT_EQ(backend->DecodesInFlight(), 1);
    world.audio().SetBackend(nullptr);  // the worker is joined, its clip freed
    EXPECT_TRUE(m->IsPlaying());
}

TEST_F(SdlAudioBackendTest, ManySourcesAtOnceGetMoreChannels) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    SdlAudioBackend* backend = Install(world);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        auto* s = world.CreateObject("S" + std::to_string(i))->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(click);
        s->Play();
        sources.push_back(s);
    }
    EXPECT_EQ(backend->ChannelsInUse(), 40);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(SdlAudioBackendTest, TheMixRunsAtTheClipsOwnFormat) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    SdlAudioBackend* backend = Install(world);
    ASSERT_TRUE(backend->HasDevice()) << backend->DeviceError();
    EXPECT_EQ(backend->Rate(), SdlAudioBackend::kMixRate);
    EXPECT_EQ(backend->Channels(), SdlAudioBackend::kMixChannels);
    // Every shipped clip is recorded at that format, so none is resampled
    // or widened when decoded (a mono 22 kHz clip takes 2 bytes a sample).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(PIZZA_CONTENT_DIR) + "/audio")) {
        if (entry.path().extension() != ".ogg") continue;
        const AudioFileInfo info = AudioFileInfo::Read(entry.path());
        EXPECT_EQ(info.sampleRate, SdlAudioBackend::kMixRate) << entry.path();
        EXPECT_EQ(info.channels, SdlAudioBackend::kMixChannels) << entry.path();
    }
    auto* s = world.CreateObject("Click")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(click);
    s->Play();
    EXPECT_NEAR(static_cast<double>(backend->ClipBytes()), click->length * SdlAudioBackend::kMixRate * 2, 64);
}

// The music plays through SDL_mixer's one music stream; everything else
// keeps its channel, and a second long clip while the stream is taken is
// decoded whole aside as before.
TEST_F(SdlAudioBackendTest, TheMusicStreamsBesideTheChannels) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    SdlAudioBackend* backend = Install(world);
    ASSERT_TRUE(backend->HasDevice()) << backend->DeviceError();
    auto source = [&](const char* name, const AudioClipPtr& clip) {
        auto* s = world.CreateObject(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;  // the dummy device runs in real time; see above
        s->SetClip(clip);
        return s;
    };
    auto* a = source("Click", click);
    auto* m = source("Music", music);
    a->Play();
    m->Play();
    EXPECT_TRUE(backend->Streaming());
    EXPECT_EQ(backend->DecodesInFlight(), 0);  // nothing to wait for
    EXPECT_EQ(backend->SourcesWaiting(), 0);
    EXPECT_EQ(backend->ChannelsInUse(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(backend->HoldsClip(click->path));
    EXPECT_FALSE(backend->HoldsClip(music->path));  // never decoded whole
    const size_t clickBytes = backend->ClipBytes();

    m->volume = 0.5f;
    world.Step(1.0 / 60);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);  // the click's channel untouched
    m->Pause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 0);
    m->UnPause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    m->Play();  // a restart keeps to the one stream
    EXPECT_TRUE(backend->Streaming());
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    auto* second = source("SecondMusic", music);
    second->Play();
    EXPECT_EQ(backend->DecodesInFlight(), 1);
    backend->FinishDecodes();
    EXPECT_EQ(backend->ChannelsInUse(), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(backend->HoldsClip(music->path));
    EXPECT_GT(backend->ClipBytes(), clickBytes);

    m->Stop();
    EXPECT_FALSE(backend->Streaming());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    m->Play();  // the clip is held whole now: it plays from memory
    EXPECT_FALSE(backend->Streaming());
    EXPECT_EQ(Mix_Playing(-1), 3);
    second->gameObject()->SetActive(false);
    m->gameObject()->SetActive(false);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// What the device is given, captured after the mix while the music stream
// plays (the stream's first callback starts at its first sample).
class MixCapture {
public:
    MixCapture() { Mix_SetPostMix(&MixCapture::Post, this); }
    ~MixCapture() { Mix_SetPostMix(nullptr, nullptr); }
    MixCapture(const MixCapture&) = delete;

    /// Waits for `count` samples of the real-time device, or gives up after
    /// a generous while (a loaded machine); returns what came.
    std::vector<int16_t> Take(size_t count) {
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (samples_.size() >= count) return {samples_.begin(), samples_.begin() + static_cast<long>(count)};
            }
            SDL_Delay(5);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_;
    }

private:
    static void SDLCALL Post(void* self, Uint8* stream, int len) {
        auto* c = static_cast<MixCapture*>(self);
        if (!Mix_PlayingMusic()) return;
        std::lock_guard<std::mutex> lock(c->mutex_);
        const auto* p = reinterpret_cast<const int16_t*>(stream);
        c->samples_.insert(c->samples_.end(), p, p + len / 2);
    }
    std::mutex mutex_;
    std::vector<int16_t> samples_;
};

// A clip streamed from its file gives the device exactly the samples of the
// same clip decoded whole, from a start part-way in and across its loop.
TEST_F(SdlAudioBackendTest, AStreamedClipPlaysTheSamplesOfTheClipDecodedWhole) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioClipPtr boing = assets.LoadClip("audio/sfx/boing.ogg");
    struct Case {
        const char* name;
        int framesBefore;  // the source plays this long before sound arrives
    };
    for (const Case& c : {Case{"from its start", 0}, Case{"from 0.1 s in", 6}}) {
        SCOPED_TRACE(c.name);
        World world;
        auto* s = world.CreateObject("Boing")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->SetClip(boing);
        s->Play();
        for (int i = 0; i < c.framesBefore; ++i) world.Step(1.0 / 60);
        SdlAudioBackend::Options streamAll;
        streamAll.streamSeconds = 0;
        auto owned = std::make_unique<SdlAudioBackend>(streamAll);
        SdlAudioBackend* backend = owned.get();
        ASSERT_TRUE(backend->HasDevice()) << backend->DeviceError();
        std::string why;
        Mix_Chunk* whole = LoadSound(boing->path, why);
        ASSERT_NE(whole, nullptr) << why;
        const std::vector<int16_t> ref(reinterpret_cast<const int16_t*>(whole->abuf),
                                       reinterpret_cast<const int16_t*>(whole->abuf + whole->alen));
        Mix_FreeChunk(whole);
        ASSERT_GT(ref.size(), 1000u);
        EXPECT_NEAR(static_cast<double>(ref.size()), boing->length * backend->Rate(), 2);

        std::vector<int16_t> heard;
        {
            MixCapture capture;
            world.audio().SetBackend(std::move(owned));  // starts the source where it is
            EXPECT_TRUE(backend->Streaming());
            EXPECT_EQ(backend->ClipBytes(), 0u);
            heard = capture.Take(ref.size() * 2 + ref.size() / 2);
        }
        ASSERT_EQ(heard.size(), ref.size() * 2 + ref.size() / 2) << "the device fell silent";
        // The start point in samples; the seek may round a hair differently.
        const long start = static_cast<long>(std::floor(s->Time() * backend->Rate()));
        long matched = -1;
        for (long o = std::max(0L, start - 2); o <= start + 2 && matched < 0; ++o) {
            bool same = true;
            for (size_t i = 0; i < heard.size() && same; ++i) same = heard[i] == ref[(o + i) % ref.size()];
            if (same) matched = o;
        }
        EXPECT_GE(matched, 0) << "no start near sample " << start << " gives the whole clip's samples";
        world.audio().SetBackend(nullptr);
    }
}

// Short clips decoded whole stay within the byte budget once no channel
// plays them: the least recently used go first, a clip playing is never
// dropped, and a dropped clip decodes again when asked.
TEST_F(SdlAudioBackendTest, DecodedClipsStayWithinTheirBudget) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* names[] = {"uiClick1", "cheer", "confetti", "pour", "water"};
    std::vector<AudioClipPtr> clips;
    for (const char* n : names) clips.push_back(assets.LoadClip(std::string("audio/sfx/") + n + ".ogg"));
    size_t biggest = 0;
    for (const auto& c : clips)
        biggest = std::max(biggest, static_cast<size_t>(c->length * SdlAudioBackend::kMixRate * 2));

    SdlAudioBackend::Options options;
    options.clipBudget = 2 * biggest + 64;  // any two of them fit
    {
        World world;
        SdlAudioBackend* backend = Install(world, options);
        ASSERT_TRUE(backend->HasDevice()) << backend->DeviceError();
        auto* s = world.CreateObject("Sfx")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        int playingBefore = 0;  // channels other sources play
        auto play = [&](const AudioClipPtr& clip) {
            s->SetClip(clip);
            s->Play();
            world.Step(1.0 / 60);
            EXPECT_EQ(Mix_Playing(-1), playingBefore + 1) << clip->name;
            s->Stop();
            EXPECT_LE(backend->ClipBytes(), options.clipBudget) << clip->name;
            EXPECT_TRUE(backend->HoldsClip(clip->path)) << clip->name;  // the newest stays
        };
        for (const auto& c : clips) play(c);
        EXPECT_EQ(backend->WholeDecodes(), 5);
        EXPECT_FALSE(backend->HoldsClip(clips[0]->path));
        EXPECT_FALSE(backend->HoldsClip(clips[1]->path));
        play(clips[0]);  // dropped: decoded again, and plays
        EXPECT_EQ(backend->WholeDecodes(), 6);
        play(clips[4]);  // held: no decode
        EXPECT_EQ(backend->WholeDecodes(), 6);

        // A looping clip keeps its samples while it plays, however old, even
        // when that leaves the held bytes over the budget for a while.
        auto* loop = world.CreateObject("Loop")->AddComponent<AudioSource>();
        loop->playOnAwake = false;
        loop->loop = true;
        loop->SetClip(clips[1]);
        loop->Play();
        playingBefore = 1;
        for (size_t i = 2; i < clips.size(); ++i) play(clips[i]);
        EXPECT_TRUE(backend->HoldsClip(clips[1]->path));
        EXPECT_EQ(Mix_Playing(-1), 1);
        loop->Stop();
        EXPECT_LE(backend->ClipBytes(), options.clipBudget);
    }

    // A clip larger than the whole budget still plays whole, and goes when it stops.
    World tight;
    SdlAudioBackend::Options none;
    none.clipBudget = 0;
    SdlAudioBackend* small = Install(tight, none);
    auto* t = tight.CreateObject("Cheer")->AddComponent<AudioSource>();
    t->playOnAwake = false;
    t->SetClip(clips[1]);
    t->Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_GT(small->ClipBytes(), 0u);
    t->Stop();
    EXPECT_EQ(small->ClipBytes(), 0u);
}

// A clip whose file is gone or damaged stays silent on the device, streamed
// or decoded whole, while the mixer's state carries on as without a device;
// it is not tried again, and other clips still play.
TEST_F(SdlAudioBackendTest, AMissingOrDamagedClipFailsSoftly) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pizza-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ifstream realFile(music->path, std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(realFile)), std::istreambuf_iterator<char>());
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing", (dir / "nothing-here.ogg").string()},
        {"not a sound", write("text.ogg", "just some words, not a sound at all")},
        {"headers cut", write("headers.ogg", real.substr(0, 300))},
        {"garbled after the headers", write("garbled.ogg", real.substr(0, 4096) + std::string(8192, '\x5a'))},
    };
    for (const Case& c : cases) {
        for (bool streamed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (streamed ? ", streamed" : ", whole"));
            SdlAudioBackend::Options options;
            options.streamSeconds = streamed ? 0.0 : -1.0;
            World world;
            SdlAudioBackend* backend = Install(world, options);
            ASSERT_TRUE(backend->HasDevice()) << backend->DeviceError();
            auto bad = std::make_shared<AudioClip>();
            bad->name = "bad";
            bad->path = c.path;
            bad->length = 1.0;
            auto* s = world.CreateObject("Bad")->AddComponent<AudioSource>();
            s->playOnAwake = false;
            s->SetClip(bad);
            s->Play();
            EXPECT_TRUE(s->IsPlaying());  // the game's state is the mixer's
            backend->FinishDecodes();
            if (std::string(c.name) != "garbled after the headers") {
                EXPECT_EQ(Mix_Playing(-1) + Mix_PlayingMusic(), 0);
                EXPECT_FALSE(backend->HoldsClip(c.path));
            }
            for (int i = 0; i < 70; ++i) world.Step(1.0 / 60);
            backend->Poll();
            EXPECT_FALSE(s->IsPlaying());  // over after its length, as headless
            const int decodes = backend->WholeDecodes();
            s->Play();
            s->Stop();
            EXPECT_EQ(backend->WholeDecodes(), decodes);  // not tried again

            auto* good = world.CreateObject("Good")->AddComponent<AudioSource>();
            good->playOnAwake = false;
            good->loop = true;
            good->SetClip(click);
            good->Play();
            EXPECT_EQ(Mix_Playing(-1) + Mix_PlayingMusic(), 1);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
