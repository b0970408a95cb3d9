/*
 * Tests the stirring step, where holding a finger down anywhere on the screen builds up time. That
 * time drives the slider, the cross-fade from the unmixed to the mixed picture and, at the end,
 * the completion event and the whisk's exit. A test switches the mixer on, presses with Finger and
 * then advances the world, in quarter seconds where sums must be exact and in frames where the
 * moment of a change matters. The last test leaves the mixer aside and checks the order in which
 * water rises and the jug empties.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Slider.h"
#include "game/dough/ComponentMixer.h"
#include "game/dough/DoughMakingScene.h"
#include "tests/game/dough/DoughFixture.h"

namespace game::testing {
namespace {

/// A whisk already in the bowl: the mixer is enabled the way a drop enables it.
class ComponentMixerTest : public DoughFixture {
protected:
    ComponentMixerTest() {
        whisk = Box("Whisk", {0, -1, 0}, 1, 3, false, panel->transform());
        auto* anim = whisk->AddComponent<engine::Animation>();
        engine::AnimationClip stir;
        stir.name = "Stir";
        stir.length = 1;
        stir.wrapMode = engine::WrapMode::Loop;
        stir.rotation = {{0, {0, 0, -10}}, {0.5f, {0, 0, 10}}, {1, {0, 0, -10}}};
        anim->clips = {stir};
        anim->playAutomatically = false;
        engine::GameObject* bar = world.CreateObject("MixSlider");
        // The bar and the hand start hidden, so a test that finds them active knows that the mixer
        // showed them.
        bar->SetActive(false);
        slider = bar->AddComponent<engine::Slider>();
        hand = world.CreateObject("Hand");
        hand->SetActive(false);
        unmixed = Box("Unmixed", {0, -2, 0}, 3, 1, false, bowl->transform())->GetComponent<engine::SpriteRenderer>();
        mixed = Box("Mixed", {0, -2, 0}, 3, 1, false, bowl->transform())->GetComponent<engine::SpriteRenderer>();
        mixed->color.a = 0;
        mixer = whisk->AddComponent<ComponentMixer>();
        // Switched off before its fields are filled in, so mixing begins when a test calls
        // SetEnabled(true) and not in the first frame.
        mixer->SetEnabled(false);
        mixer->slider = slider;
        mixer->handSign = hand;
        mixer->animationName = "Stir";
        mixer->endPos = Point("WhiskOut", {10, 0, 0});
        mixer->refRenderer = unmixed;
        mixer->finalRenderer = mixed;
        mixer->clip = Clip("stir", 2);
        mixer->onComplete.AddListener([this] { ++completed; });
    }
    /// Steps of a quarter second, which add up exactly.
    void Steps(int n) {
        // A quarter is exact in binary, so twenty steps give exactly 5; sixtieths of a second
        // would leave a rounding error at the limit.
        for (int i = 0; i < n; ++i) world.Step(0.25);
    }
    void Finger(bool down, engine::Vec3 at = {-7, 4, 0}) {
        if (down) world.input().MouseDown(Screen(at));
        else world.input().MouseUp(Screen(at));
    }
    // Stirring pauses by setting the clip's speed to 0 and resumes at 1, so this tells whether the
    // whisk is moving.
    float ClipSpeed() { return whisk->GetComponent<engine::Animation>()->GetClip("Stir")->speed; }

    engine::GameObject* whisk = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* hand = nullptr;
    engine::SpriteRenderer* unmixed = nullptr;
    engine::SpriteRenderer* mixed = nullptr;
    ComponentMixer* mixer = nullptr;
    int completed = 0;
};

TEST_F(ComponentMixerTest, StartShowsTheBarAndTheHandAndWaitsForAFinger) {
    mixer->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(mixer->isStartMixing);
    EXPECT_TRUE(slider->gameObject()->ActiveSelf());
    EXPECT_TRUE(hand->ActiveSelf());
    auto* box = whisk->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << "the drop took its collider; mixing gives it a new one";
    EXPECT_FLOAT_EQ(box->size.x, 4.5f);
    EXPECT_FLOAT_EQ(box->size.y, 5);
    Seconds(1);
    EXPECT_EQ(ClipSpeed(), 0);
    EXPECT_EQ(mixer->time, 0);
    EXPECT_EQ(Count("#play Whisk stir"), 0u);
}

TEST_F(ComponentMixerTest, HeldTimeAddsUpAcrossHoldsAndOnlyPassingTotalTimeCompletes) {
    mixer->SetEnabled(true);
    Steps(1);
    Finger(true);  // far from the whisk: anywhere on the screen stirs
    Steps(8);
    EXPECT_FLOAT_EQ(mixer->time, 2);
    // 2 s held out of a total of 5 is 0.4. The mixed picture's alpha follows the same fraction and
    // the unmixed one gets the rest, 0.6.
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-5);
    EXPECT_EQ(ClipSpeed(), 1);
    EXPECT_EQ(Count("#play Whisk stir"), 1u);
    EXPECT_NEAR(mixed->color.a, 0.4f, 1e-5);
    EXPECT_NEAR(unmixed->color.a, 0.6f, 1e-5);

    Finger(false);
    Steps(4);
    EXPECT_FLOAT_EQ(mixer->time, 2) << "progress pauses while the finger is up";
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-5);
    EXPECT_EQ(ClipSpeed(), 0);
    EXPECT_FALSE(mixer->source->IsPlaying());
    EXPECT_EQ(Count("#stop Whisk"), 1u) << "silenced once, not every frame";

    Finger(true);
    // Twelve steps add 3 s to the 2 s kept from the first hold, which lands exactly on 5. The next
    // step makes 5.25 and passes the limit.
    Steps(12);
    EXPECT_FLOAT_EQ(mixer->time, 5);
    EXPECT_FALSE(mixer->isCompleted) << "exactly totalTime is not yet done";
    EXPECT_EQ(completed, 0);
    Steps(1);
    EXPECT_TRUE(mixer->isCompleted);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(slider->gameObject()->ActiveSelf());
    // 5.25 / 5 would be 1.05, so the slider and the two alphas must end on their exact final
    // values and not on the raw fraction.
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(mixed->color.a, 1);
    EXPECT_EQ(unmixed->color.a, 0);
    EXPECT_FALSE(whisk->GetComponent<engine::Animation>()->Enabled());
    Steps(2);
    EXPECT_NEAR(whisk->transform()->Position().x, 10, 1e-3) << "the whisk slides away in 0.5 s";
    Steps(8);
    // Another 2 s after completion must not raise the event a second time.
    EXPECT_EQ(completed, 1);
}

TEST_F(ComponentMixerTest, TheDoughFlipsEveryHalfSecondOfContinuousHolding) {
    mixer->SetEnabled(true);
    Frames(1);
    Finger(true);
    Frames(29);
    EXPECT_FALSE(mixed->flipX);
    // The 30th frame of holding is the half second; stopping at 29 and then at 31 leaves room for
    // rounding on either side of it.
    Frames(2);
    EXPECT_TRUE(mixed->flipX);
    Frames(10);
    Finger(false);  // 0.2 s into the next half second: that wait starts over
    Frames(5);
    Finger(true);
    // Had the wait carried on from the first hold, its 10 frames and these 29 would pass 30 and
    // flip the picture back too early. Starting over, the flip comes with the two frames below.
    Frames(29);
    EXPECT_TRUE(mixed->flipX);
    Frames(2);
    EXPECT_FALSE(mixed->flipX);
}

TEST_F(ComponentMixerTest, StirringStopsTheLastPoursEffect) {
    auto* sparkle = world.CreateObject("Sparkle")->AddComponent<engine::ParticleSystem>();
    auto* flourDust = world.CreateObject("MixDust")->AddComponent<engine::ParticleSystem>();
    flourDust->playOnAwake = false;
    sparkle->Play();
    // `lastParticle` is static, shared by all pours. No pour runs in this test, so it is set by
    // hand.
    OnBoundContol::lastParticle = sparkle;
    mixer->particle = flourDust;
    mixer->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(sparkle->IsEmitting()) << "nothing stops before the first stir";
    Finger(true);
    Frames(1);
    EXPECT_FALSE(sparkle->IsEmitting());
    EXPECT_TRUE(flourDust->IsEmitting());
}

TEST_F(ComponentMixerTest, WaterRisesFirstAndOnlyThenTheJugChanges) {
    auto* scene = panel->AddComponent<DoughMakingScene>();
    engine::GameObject* water = Box("Water", {0, -2, 0}, 3, 0.5f, false, bowl->transform());
    water->transform()->SetLocalScale({1, 0, 1});
    engine::GameObject* jug = Ingredient("Jug");
    auto* pour = jug->GetComponent<OnBoundContol>();
    // Shortened from the fixture's 2 s, so that the checks at 0.5 s and 1 s fall half way through
    // and at the end.
    pour->scaleTime = 1;
    engine::GameObject* wet = Box("Wet", {0, -2, 0}, 1, 1, false, bowl->transform());
    wet->transform()->SetLocalScale({0, 0, 0});
    engine::GameObject* inJug = Box("InJug", {0, 0, 0}, 1, 1, false, jug->transform());
    pour->scaleUp = {wet->GetComponent<engine::SpriteRenderer>()};
    pour->scaleDown = {inJug->GetComponent<engine::SpriteRenderer>()};
    scene->WaterJug = pour;
    scene->waterLayer = water->transform();
    scene->WaterAnimaiton();
    Frames(18);
    EXPECT_NEAR(water->transform()->LocalScale().y, 1, 1e-4) << "full height after 0.3 s";
    EXPECT_TRUE(Near(inJug->transform()->LocalScale(), {1, 1, 1})) << "the jug waits for the water";
    Seconds(0.5);
    // Half way through the pour the scale is 0.5; the tolerance of 0.02 allows for one frame, 1 /
    // 60 or about 0.017.
    EXPECT_TRUE(Near(wet->transform()->LocalScale(), {0.5f, 0.5f, 0.5f}, 0.02f));
    Seconds(0.5);
    EXPECT_TRUE(Near(wet->transform()->LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(inJug->transform()->LocalScale(), {0, 0, 0})) << "the jug empties on every axis";
}

}  // namespace
}  // namespace game::testing
