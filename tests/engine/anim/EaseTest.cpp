/*
 * Checks the easing equations in EaseValue and the precomputed EaseCurve that has to agree with
 * them. Single values are compared with closed forms first, then the ends, the clamping and the
 * optional parameter of the Back and Flash families. The last test takes EaseValue as the
 * reference and samples the curves against it in both directions.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/anim/EaseCurve.h"

using namespace engine;

namespace {

// The expected values are worked out by hand. InOutQuad at 0.25 is 2 * 0.25 squared = 0.125, and
// OutExpo at 0.5 is 1 - 2^-5 = 0.96875.
TEST(EaseTest, KnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 1 - 0.5f * 0.0625f},
        {Ease::InQuint, 0.5f, 1.0f / 32},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        // Back with the default overshoot 1.70158 dips below 0 / above 1.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 - 2.70158f * 0.125f + 1.70158f * 0.25f},
        {Ease::InOutBack, 0.5f, 0.5f},
        // Bounce touches 1 at 1 / 2.75 and bounces back to 0.75 at 1.5 / 2.75.
        {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::InBounce, 1 - 1 / 2.75f, 0},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::Flash, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5)
            << EnumNames<Ease>::names[static_cast<int>(c.ease)] << " at " << c.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Casting the index relies on the enum running from 0 to kEaseCount - 1 without gaps, with the
    // name table in the same order.
    for (int e = 0; e < kEaseCount; ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6) << EnumNames<Ease>::names[e];
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6) << EnumNames<Ease>::names[e];
        // Progress outside [0, 1] is clamped.
        EXPECT_EQ(EaseValue(ease, -1), EaseValue(ease, 0)) << EnumNames<Ease>::names[e];
        EXPECT_EQ(EaseValue(ease, 2), EaseValue(ease, 1)) << EnumNames<Ease>::names[e];
    }
}

TEST(EaseTest, BackOvershootIsAParameter) {
    float peak = 0, peakBigger = 0;
    // The peak lies between the ends, so it is searched for in steps of 0.001.
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
        peakBigger = std::max(peakBigger, EaseValue(Ease::OutBack, i / 1000.0f, 3));
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);  // the familiar 10 % overshoot
    EXPECT_GT(peakBigger, peak + 0.1f);
    // With overshoot 0 the square term drops out, leaving 1 - 0.5 cubed = 0.875 for both.
    EXPECT_EQ(EaseValue(Ease::OutBack, 0.5f, 0), EaseValue(Ease::OutCubic, 0.5f)) << "no overshoot: a cubic";
}

TEST(EaseTest, FlashReachesTheEndOncePerFlash) {
    // Two flashes: start -> end -> start -> end in three equal legs.
    EXPECT_NEAR(EaseValue(Ease::Flash, 1 / 3.0f, 2), 1, 1e-5);
    EXPECT_NEAR(EaseValue(Ease::Flash, 2 / 3.0f, 2), 0, 1e-5);
    // Half time is the middle of the second leg, which runs from 1/3 to 2/3 and falls from 1 to 0,
    // hence 0.5.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2), 0.5f, 1e-5);
    EXPECT_NEAR(EaseValue(Ease::Flash, 1, 2), 1, 1e-6);
    // The In variant runs the same legs on quadratic time.
    EXPECT_NEAR(EaseValue(Ease::InFlash, std::sqrt(1 / 3.0f), 2), 1, 1e-5);
    EXPECT_NEAR(EaseValue(Ease::OutFlash, 1, 3), 1, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::InOutFlash, 0, 3), 0, 1e-6);
}

TEST(EaseTest, CurvesMatchTheEquationsBothWays) {
    for (int e = 0; e < kEaseCount; ++e) {
        auto ease = static_cast<Ease>(e);
        // A second value beside the default catches a curve that was built without regard to its
        // parameter.
        for (float param : {DefaultEaseParam(ease), 2.5f}) {
            // The last argument builds the curve reversed: at t = 0.25 the backward curve must
            // give the ease at 0.75.
            EaseCurve forward(ease, param, false), backward(ease, param, true);
            for (int i = 0; i <= 2000; ++i) {
                const float t = i / 2000.0f;
                // ASSERT ends the test at the first mismatch; EXPECT could print thousands of
                // lines for one bad curve.
                ASSERT_NEAR(forward.Evaluate(t), EaseValue(ease, t, param), 2e-6)
                    << EnumNames<Ease>::names[e] << " (" << param << ") at " << t;
                ASSERT_NEAR(backward.Evaluate(t), EaseValue(ease, 1 - t, param), 2e-6)
                    << EnumNames<Ease>::names[e] << " (" << param << ") backwards at " << t;
            }
        }
    }
    // The eases content uses take the fast form.
    for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::OutBounce, Ease::OutQuad, Ease::InQuad, Ease::OutQuart,
                      Ease::InQuart, Ease::OutQuint, Ease::InBack, Ease::InOutBack, Ease::InOutQuart, Ease::Flash})
        EXPECT_TRUE(EaseCurve(ease, DefaultEaseParam(ease), false).IsPiecewise())
            << EnumNames<Ease>::names[static_cast<int>(ease)];
}

}  // namespace
