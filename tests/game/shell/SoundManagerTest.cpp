/*
 * Drives a SoundManager frame by frame and checks its sources through their state and through
 * counted "#play" and "#stop" entries. The cases follow one idea: a request to play takes effect
 * according to the override flag, the static sound and music switches, and whether the source is
 * already busy. Those switches are statics filled from stored preferences, so they outlast a
 * single world and have to be reset between worlds.
 */
#include "engine/services/Preferences.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

class SoundManagerTest : public GameFixture {};

TEST_F(SoundManagerTest, OverrideDecidesWhetherAPlayingChannelRestarts) {
    SoundManager* sm = MakeSoundManager(world);
    Frames(1);
    sm->PlaySfx(sm->gameplayS1, Clip("a", 2), false);
    // Thirty frames bring the 2 s clip to 0.5 s, so it is still playing when the second request
    // arrives.
    Frames(30);
    sm->PlaySfx(sm->gameplayS1, sm->gameplayS1->Clip(), false);
    EXPECT_EQ(Count("#play gameplayS1 a"), 1u) << "not restarted without overrideIt";
    EXPECT_NEAR(sm->gameplayS1->Time(), 0.5, 0.02);
    sm->PlaySfx(sm->gameplayS1, sm->gameplayS1->Clip(), true);
    EXPECT_EQ(Count("#play gameplayS1 a"), 2u);
    EXPECT_NEAR(sm->gameplayS1->Time(), 0.0, 0.02);
}

TEST_F(SoundManagerTest, SoundOffStopsTheSourceEvenWhenItPlaysSomethingElse) {
    SoundManager* sm = MakeSoundManager(world);
    sm->PlaySfx(sm->loopS, sm->pizzaBaking, false);
    ASSERT_TRUE(sm->loopS->IsPlaying());
    SoundManager::isStopTheVolume = true;
    Frames(10);
    EXPECT_TRUE(sm->loopS->IsPlaying()) << "a playing loop runs on until its next PlaySfx";
    sm->PlaySfx(sm->loopS, sm->confetti, true);
    EXPECT_FALSE(sm->loopS->IsPlaying());
    EXPECT_EQ(Count("#play loopS confetti"), 0u);
    EXPECT_EQ(Count("#stop loopS"), 1u);
    sm->PlaySfx(nullptr, sm->confetti, true);  // a missing source is skipped
}

TEST_F(SoundManagerTest, MusicFollowsItsSwitchAcrossSceneLoads) {
    // Each load builds another SoundManager, so the second load makes a duplicate meet the
    // surviving one.
    world.SetSceneLoader([this](engine::World& w, const std::string&, std::string&) {
        MakeSoundManager(w);
        return true;
    });
    ASSERT_TRUE(world.LoadSceneNow("A"));
    SoundManager* first = SoundManager::Instance();
    engine::AudioSource* music = first->gameObject()->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
    Frames(60);
    // Lowered so that the check after the load can show the volume being put back to 1.
    music->volume = 0.3f;
    world.LoadScene("A");
    Frames(2);
    EXPECT_EQ(SoundManager::Instance(), first) << "the copy in the reloaded scene removed itself";
    EXPECT_EQ(Count("#play SoundManager bgMusic"), 1u) << "music runs on without a break";
    EXPECT_FLOAT_EQ(music->volume, 1);

    SoundManager::isStopTheMusic = true;
    first->PlayMusic(first->bgMusic[0]);
    EXPECT_FALSE(music->IsPlaying());
    world.LoadScene("A");
    Frames(2);
    EXPECT_FALSE(music->IsPlaying()) << "music stays off through a load";
}

TEST_F(SoundManagerTest, SwitchesAreOffOnlyForAStoredOne) {
    for (auto [stored, off] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        // Without this, the true left by the stored 1 could carry over into the rows that expect
        // false.
        ResetStatics();
        engine::World w;
        w.prefs().SetInt("isStopTheMusic", stored);
        w.prefs().SetInt("isStopTheVolume", stored);
        MakeSoundManager(w);
        EXPECT_EQ(SoundManager::isStopTheMusic, off) << stored;
        EXPECT_EQ(SoundManager::isStopTheVolume, off) << stored;
    }
}

}  // namespace
}  // namespace game::testing
