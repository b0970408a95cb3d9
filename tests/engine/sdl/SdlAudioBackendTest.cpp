#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/sdl/SdlAudioBackend.h"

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

    /// Gives `world` a device backend and returns it.
    static SdlAudioBackend* Install(World& world) {
        auto owned = std::make_unique<SdlAudioBackend>();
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
    SdlAudioBackend* backend = Install(world);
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
    SdlAudioBackend* backend = Install(world);
    backend->FinishDecodes();
    EXPECT_EQ(backend->ChannelsInUse(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    m->loop = false;  // a channel's loop is fixed at its start: it starts again from where the clip is
    world.Step(1.0 / 60);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(m->IsPlaying());
}

// The music (24 s) is decoded on a worker; until Poll collects it, its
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
        SdlAudioBackend* backend = Install(world);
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
    SdlAudioBackend* backend = Install(world);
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

}  // namespace
