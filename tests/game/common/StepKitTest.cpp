/*
 * Checks the small helpers the steps call for children, sprites, fades, sounds and voice-overs,
 * above all that they put up with what is missing. Lookups give null for a bad index, and showing
 * or fading nothing does nothing. The sound and voice-over helpers find their target through
 * SoundBoard::Current and StepSequencer::Current, so they are run once with both present and once
 * with neither.
 */
#include "game/common/StepKit.h"
#include "game/common/StepSequencer.h"
#include "game/shell/GameController.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

// Built on GameFixture and not on StageFixture, which makes a sound manager of its own; the last
// test needs a world without one.
class StepKitTest : public GameFixture {};

TEST_F(StepKitTest, ChildAndSpriteAtGiveNoneOutsideWhatContentHas) {
    engine::GameObject* parent = world.CreateObject("parent");
    engine::GameObject* first = world.CreateObject("first", parent->transform());
    engine::GameObject* second = world.CreateObject("second", parent->transform());
    auto a = std::make_shared<engine::Sprite>();
    // The second slot is empty on purpose: index 1 has a child but no sprite, which differs from
    // index 2, where both lists have ended.
    std::vector<engine::SpritePtr> sprites{a, nullptr};
    struct Case {
        int index;
        engine::GameObject* child;
        engine::SpritePtr sprite;
    } cases[] = {{-1, nullptr, nullptr}, {0, first, a}, {1, second, nullptr}, {2, nullptr, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(Child(parent, c.index), c.child) << c.index;
        EXPECT_EQ(SpriteAt(sprites, c.index), c.sprite) << c.index;
    }
    // A missing parent is answered like a missing child, so lookups can be chained without a
    // check.
    EXPECT_EQ(Child(nullptr, 0), nullptr);
}

TEST_F(StepKitTest, ShowAndFadeSkipWhatIsMissing) {
    engine::GameObject* go = world.CreateObject("go");
    engine::Ref<engine::GameObject> ref = go;
    Show(ref, false);
    EXPECT_FALSE(go->ActiveSelf());
    Show(go, true);
    EXPECT_TRUE(go->ActiveSelf());
    Show(engine::Ref<engine::GameObject>{}, true);
    EXPECT_EQ(TransformOf(engine::Ref<engine::GameObject>{}), nullptr);
    // With nothing to fade the result equals a default Tween, so the caller gets a value it can
    // hold either way.
    EXPECT_EQ(FadeSprite(nullptr, 1, 1), engine::Tween{});

    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    FadeSprite(sprite, 0.25f, 1);
    // The fade lasts 1 s, and the extra 0.1 s makes sure that the end value is read.
    Seconds(1.1);
    EXPECT_NEAR(sprite->color.a, 0.25f, 1e-3f);
}

// The steps reach the shell's sound manager and sequencer only through the
// kit: a manager that is not found leaves every step silent.
TEST_F(StepKitTest, SoundAndVoiceOverReachTheShellsManagerAndSequencer) {
    SoundManager* sm = MakeSoundManager(world);
    sm->objAppear = Clip("objAppear");
    GameController* gc = world.CreateObject("GameController")->AddComponent<GameController>();
    gc->voiceOvers = {Clip("hello")};
    // The asserts below come after this frame, so both objects have had their set-up when they are
    // looked up.
    Frames(1);
    ASSERT_EQ(SoundBoard::Current(), sm);
    ASSERT_EQ(StepSequencer::Current(), gc);

    // Source and clip can each be named as a SoundBoard member or handed over directly. The three
    // calls mix the two ways, and the log shows which source played which clip.
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::objAppear, false);
    PlaySfx(&SoundBoard::gameplayS2, Clip("own"), false);
    engine::AudioSource* own = world.CreateObject("own source")->AddComponent<engine::AudioSource>();
    PlaySfx(own, &SoundBoard::objAppear, false);
    PlayVoiceOver();
    EXPECT_EQ(Count("#play gameplayS1 objAppear"), 1u);
    EXPECT_EQ(Count("#play gameplayS2 own"), 1u);
    EXPECT_EQ(Count("#play own source objAppear"), 1u);
    EXPECT_EQ(Count("#play voiceOverS hello"), 1u);
    // Playing the line moved the index from the first clip to the one after it.
    EXPECT_EQ(gc->voiceOverIndex, 1);

    // The loop stops even with effects off, where PlaySfx would only stop it on its next call.
    PlaySfx(&SoundBoard::loopS, &SoundBoard::pizzaBaking, false);
    SoundManager::isStopTheVolume = true;
    StopSfx(&SoundBoard::loopS);
    EXPECT_FALSE(sm->loopS->IsPlaying());
}

TEST_F(StepKitTest, WithoutManagerOrSequencerTheStepGoesOnSilently) {
    // These two are preconditions: with either object left over, the calls below would no longer
    // test the silent path.
    ASSERT_EQ(SoundBoard::Current(), nullptr);
    ASSERT_EQ(StepSequencer::Current(), nullptr);
    engine::AudioSource* own = world.CreateObject("own source")->AddComponent<engine::AudioSource>();
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::objAppear, true);
    // Source and clip are both given here, yet nothing plays, because the sound still has to go
    // through the absent manager.
    PlaySfx(own, Clip("own"), true);
    StopSfx(&SoundBoard::loopS);
    PlayVoiceOver();
    EnableNextScene();
    EXPECT_FALSE(own->IsPlaying());
}

}  // namespace
}  // namespace game::testing
