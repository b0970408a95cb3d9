/*
 * Drives audio sources through simulated frames and checks their state, position and the "#play"
 * and "#stop" notices in the world's log. The fixture holds a world, a one-second clip and an idle
 * source named Radio; a test changes the source, steps the world, then reads back the results.
 * Time moves by stepping, so the expectations are frame counts at 60 frames a second. The last
 * test runs one script with and without a recording backend and compares the states frame by
 * frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Only the name, path and length are filled in. The path follows from the name, so two calls with
// the same name give separate objects with equal paths, which the same-clip test relies on.
AudioClipPtr MakeClip(const std::string& name, double length) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = "/sounds/" + name + ".ogg";
    c->length = length;
    return c;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Steps of 1/60 s make 60 frames the length of beep, so the tests probe its end with 59 frames
    // (still playing) and then one more (ended).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    /// A source whose object woke up with `clip` already set (as content builds it).
    AudioSource* Built(const std::string& name, AudioClipPtr c, bool playOnAwake) {
        // The clip and playOnAwake are set between BeginBuild and EndBuild so that waking sees
        // both. The Music source depends on this: it must be playing as soon as Built returns.
        world.BeginBuild();
        GameObject* go = world.CreateObject(name);
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(std::move(c));
        s->playOnAwake = playOnAwake;
        world.EndBuild();
        return s;
    }

    // The order of these three members matters: they are initialized as declared, and source is
    // built from both world and beep.
    World world;
    AudioClipPtr beep = MakeClip("beep", 1.0);
    AudioSource* source = Built("Radio", beep, false);
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeWhateverTheTimeScale) {
    // One source serves every pass, so each pass has to leave it idle for the next. Scale 0 would
    // freeze a clip that followed game time, yet 30 frames must still give 0.5 s.
    for (double scale : {1.0, 0.0, 0.25}) {
        SCOPED_TRACE(scale);
        world.time().timeScale = scale;
        world.log().Clear();
        source->Play();
        EXPECT_TRUE(world.log().Contains("#play Radio beep"));
        Frames(30);
        EXPECT_NEAR(source->Time(), 0.5, 1e-9);
        // 30 + 29 frames make 59/60 s, just short of the clip's end; the next frame completes the
        // second.
        Frames(29);
        EXPECT_TRUE(source->IsPlaying());
        Frames(1);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->Time(), 0);
        EXPECT_FALSE(world.log().Contains("#stop")) << "a clip that ends by itself is not stopped by code";
    }
}

TEST_F(AudioSourceTest, ASourceStartedInsideAFrameCountsFromThatFrame) {
    struct Starter : Cloneable<Starter, Behaviour> {
        Ref<AudioSource> target;
        void Update() override {
            // The done flag limits this component to one Play, so it does not start the source
            // again once the clip has ended.
            if (target && !target->IsPlaying() && !done) {
                target->Play();
                done = true;
            }
        }
        bool done = false;
    };
    world.CreateObject("Starter")->AddComponent<Starter>()->target = source;
    Frames(1);  // plays during this frame's updates
    EXPECT_TRUE(source->IsPlaying());
    // The frame in which Play was called adds no time. The clip therefore ends in frame 61 (1 +
    // 60), whereas a Play between frames ends in the 60th.
    EXPECT_EQ(source->Time(), 0);
    Frames(59);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlayingWithOneNotice) {
    source->loop = true;
    source->Play();
    // 150 frames are 2.5 s: two full passes and half of a third, so the position reads 0.5.
    // Wrapping adds no further "#play" notice.
    Frames(150);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 1e-6);
    EXPECT_EQ(world.log().Count("#play Radio beep"), 1u);
    source->loop = false;  // the current pass plays out, then it ends
    Frames(30);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source->Play();
    // After 45 frames only 15 are left, so still playing 59 frames after the second Play proves
    // that the position went back to zero.
    Frames(45);
    source->Play();
    EXPECT_EQ(source->Time(), 0);
    EXPECT_EQ(world.log().Count("#play Radio beep"), 2u);
    Frames(59);
    EXPECT_TRUE(source->IsPlaying()) << "the replay lasts a full clip from where it restarted";
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopNoticeWheneverCodeStopsTheSourceButNotWhenAClipEnds) {
    source->Stop();  // code asked, so it is reported even on a silent source
    EXPECT_EQ(world.log().Count("#stop Radio"), 1u);
    source->Play();
    Frames(10);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
    // One notice came from the silent source and one from the playing one.
    EXPECT_EQ(world.log().Count("#stop Radio"), 2u);
    source->Play();
    // 120 frames are twice the clip's length, well past its natural end.
    Frames(120);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(world.log().Count("#stop Radio"), 2u) << "a clip that ends by itself is no stop";
    EXPECT_EQ(world.audio().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseFinishesTheClip) {
    source->Play();
    Frames(30);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // These two seconds would carry the clip past its end if its clock ran while paused. From 0.5
    // s another 30 frames remain, split below into 29 and 1.
    Frames(120);
    EXPECT_NEAR(source->Time(), 0.5, 1e-9);
    source->UnPause();
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    // Resuming writes no "#play" notice; the count stays at the one from Play.
    EXPECT_EQ(world.log().Count("#play"), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    AudioSource* music = Built("Music", beep, true);
    AudioSource* quiet = Built("Quiet", beep, false);
    // No frame has run yet: waking alone started it.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
    Frames(10);
    music->SetEnabled(false);
    EXPECT_FALSE(music->IsPlaying());
    music->SetEnabled(true);
    EXPECT_TRUE(music->IsPlaying());
    // Disabling discards the position, unlike Pause: the ten frames already played are gone after
    // enabling again.
    EXPECT_EQ(music->Time(), 0);
    EXPECT_EQ(world.log().Count("#play Music beep"), 2u);
    EXPECT_FALSE(world.log().Contains("#stop")) << "disabling is not a code stop";
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsAndInactiveSourcesRefuseToPlay) {
    GameObject* parent = world.CreateObject("Parent");
    // Parenting the source lets the test deactivate it through an ancestor, without touching its
    // own object.
    source->transform()->SetParent(parent->transform());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);

    source->Play();
    parent->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // Four Play calls so far, two of them refused while the source was disabled or under an
    // inactive parent. Refused calls leave no notice.
    EXPECT_EQ(world.log().Count("#play"), 2u);
    parent->SetActive(true);

    source->Play();
    // The source must fall silent at once, before the next step. After that step the test no
    // longer touches the pointer and asks the mixer instead.
    world.Destroy(source);
    EXPECT_FALSE(source->IsPlaying());
    Frames(1);
    EXPECT_EQ(world.audio().PlayingCount(), 0u);
    // Runs beyond the 60 frames the clip would have needed, so the mixer passes the moment at
    // which the destroyed source would have ended.
    Frames(100);
}

TEST_F(AudioSourceTest, AssigningTheSameClipKeepsPlayingADifferentOneStopsIt) {
    source->Play();
    Frames(20);
    source->SetClip(beep);
    source->SetClip(MakeClip("beep", 1.0));  // another object for the same file
    EXPECT_TRUE(source->IsPlaying());
    // An unchanged position shows that neither assignment restarted the clip, which IsPlaying
    // alone would not reveal.
    EXPECT_NEAR(source->Time(), 20.0 / 60, 1e-9);

    // The game's order: assign the clip, then play it if the source is idle.
    auto chime = MakeClip("chime", 2.0);
    source->SetClip(chime);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(world.log().Contains("#stop"));
    if (!source->IsPlaying()) source->Play();
    EXPECT_TRUE(world.log().Contains("#play Radio chime"));
    // The chime lasts 2 s, or 120 frames, so 119 frames leave it playing.
    Frames(119);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, NoClipOrAnEmptyClipNeverPlays) {
    // Starting beep first means the empty clip is assigned to a playing source and must silence
    // it. This is also the single "#play" counted below.
    source->Play();
    for (AudioClipPtr c : {AudioClipPtr{}, MakeClip("silence", 0)}) {
        source->SetClip(c);
        source->Play();
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_EQ(world.log().Count("#play"), 1u);
    Frames(1);
    EXPECT_EQ(world.audio().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsButNotThePlayback) {
    source->loop = true;
    source->volume = 0.25f;
    source->Play();
    Frames(10);
    // The copy is taken in mid-play, so playback carried over by mistake would show up as a
    // playing copy.
    GameObject* copy = world.Instantiate(source->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_EQ(c->Clip(), beep);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->volume, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
}

// Writes each call as a line of text into a vector owned by the test. The mixer takes ownership of
// the backend, so the record has to live outside it to be read after the world is gone.
struct RecordingBackend : AudioBackend {
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
    void Note(const std::string& what, const AudioSource& s) {
        calls->push_back(what + " " + (s.Clip() ? s.Clip()->name : "-"));
    }
    void Start(const AudioSource& s) override { Note("start", s); }
    void Stop(const AudioSource& s) override { Note("stop", s); }
    void Pause(const AudioSource& s) override { Note("pause", s); }
    void Resume(const AudioSource& s) override { Note("resume", s); }
    // std::to_string prints six decimals, hence "volume 0.000000 beep" for the muted source in the
    // expected list.
    void SetVolume(const AudioSource& s, float v) override { Note("volume " + std::to_string(v), s); }
    void SetLoop(const AudioSource& s, bool loop) override { Note(loop ? "loop" : "once", s); }
    void Ended(const AudioSource& s) override { Note("ended", s); }
};

TEST_F(AudioSourceTest, TheBackendMirrorsTheMixerWithoutChangingItsState) {
    // The same script, played headless and with a backend, must give the same states.
    auto run = [&](bool withBackend, std::vector<std::string>* calls) {
        // A fresh world for each run keeps the two runs independent of each other and of the
        // fixture's world.
        World w;
        if (withBackend) w.audio().SetBackend(std::make_unique<RecordingBackend>(calls));
        GameObject* go = w.CreateObject("Radio");
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(beep);
        std::vector<bool> states;
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) {
                w.Step(1.0 / 60);
                states.push_back(s->IsPlaying());
            }
        };
        s->Play();
        step(20);
        s->volume = 2;  // clamps to the volume already sent: no call
        step(1);
        s->mute = true;
        step(1);
        s->Pause();
        step(5);
        s->UnPause();
        // 22 frames were played before the pause, so the clip ends in the 38th of these 60 and the
        // rest run idle.
        step(60);
        s->Play();
        s->loop = true;
        // 70 frames cross one loop boundary, which must produce no backend call: the list goes
        // straight from "loop beep" to "stop beep".
        step(70);
        s->Stop();
        step(1);
        return states;
    };
    std::vector<std::string> calls;
    EXPECT_EQ(run(false, nullptr), run(true, &calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"start beep", "volume 0.000000 beep", "pause beep", "resume beep",
                                               "ended beep", "start beep", "loop beep", "stop beep"}));
}

}  // namespace
