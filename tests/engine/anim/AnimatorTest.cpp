/*
 * Checks that an Animator plays a clip as a looping state, scales it by its own speed and keeps
 * simple named parameters. The clip moves x from 0 to 10 in a second, so x shows the state's time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

void RunFor(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
}

TEST(AnimatorTest, LoopsItsStateAtSpeedAndSpeedZeroFreezes) {
    World world;
    auto* animator = world.CreateObject("Hand")->AddComponent<Animator>();
    AnimationClip wave;
    wave.name = "Wave";
    wave.position = {{0, {0, 0, 0}}, {1, {10, 0, 0}}};
    AnimationClip idle = wave;
    idle.name = "Idle";
    animator->clips = {idle, wave};
    auto x = [&] { return animator->transform()->LocalPosition().x; };

    // No Play call is needed: the first clip in the list starts by itself.
    RunFor(world, 30);
    EXPECT_NEAR(x(), 5, 0.01);
    animator->speed = 0;
    RunFor(world, 30);
    EXPECT_NEAR(x(), 5, 0.01);
    animator->speed = 1;
    RunFor(world, 45);  // 1.25 s into a looping state
    EXPECT_NEAR(x(), 2.5f, 0.01);

    // Play shows the first frame at once, so x is 0 before the next step.
    animator->Play("Wave");
    EXPECT_EQ(animator->CurrentClip()->name, "Wave");
    EXPECT_NEAR(x(), 0, 1e-4);
    animator->SetEnabled(false);
    RunFor(world, 30);
    EXPECT_NEAR(x(), 0, 1e-4);

    animator->SetBool("open", true);
    animator->SetTrigger("go");
    EXPECT_TRUE(animator->GetBool("open"));
    // A name that was never set reads as false.
    EXPECT_FALSE(animator->GetBool("other"));
    EXPECT_TRUE(animator->GetTrigger("go"));
    animator->ResetTrigger("go");
    EXPECT_FALSE(animator->GetTrigger("go"));
}

}  // namespace
