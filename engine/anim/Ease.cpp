/*
 * Computes eased progress from a closed formula per curve. EaseValue clamps the input and then
 * switches on the ease; the helpers count on that clamp and do no range checks of their own. In
 * curves are the base form, Out curves mirror them, and InOut curves join two half-size copies at
 * t = 0.5. The Flash eases first bend time with a quadratic curve, then run straight legs over the
 * result.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489662f;
constexpr float kPiF = 3.14159265358979324f;

// Four parabolas that meet at height 1. The first rises from 0 and reaches 1 at t = 1 / 2.75; the
// later ones dip to 0.75, 0.9375 and 0.984375 before touching 1 again.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float FlashLegs(float u, float param) {
    int flashes = std::max(1, static_cast<int>(std::lround(param)));
    // An odd number of legs makes the last one rise, so the value ends at 1. Two flashes give 3
    // legs: u = 0.4 lies at x = 1.2, on falling leg 1, and yields 0.8.
    int legs = 2 * flashes - 1;
    float x = u * static_cast<float>(legs);
    // At u = 1 the cap stays on the last leg with f = 1 instead of starting one more.
    int leg = std::min(static_cast<int>(x), legs - 1);
    float f = x - static_cast<float>(leg);
    return leg % 2 == 0 ? f : 1 - f;
}

float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// In, Out and InOut of a power curve.
float PowIn(float t, int n) { return Pow(t, n); }
float PowOut(float t, int n) { return 1 - Pow(1 - t, n); }
// Both halves give 0.5 in the middle. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float PowInOut(float t, int n) { return t < 0.5f ? Pow(2 * t, n) * 0.5f : 1 - Pow(2 - 2 * t, n) * 0.5f; }

}  // namespace

float DefaultEaseParam(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: return kBackOvershoot;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return 1;
        default: return 0;
    }
}

float EaseValue(Ease ease, float t) { return EaseValue(ease, t, DefaultEaseParam(ease)); }

float EaseValue(Ease ease, float t, float param) {
    // Without the clamp the Circ curves would take square roots of negative numbers.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPiF));
        case Ease::InQuad: return PowIn(t, 2);
        case Ease::OutQuad: return PowOut(t, 2);
        case Ease::InOutQuad: return PowInOut(t, 2);
        case Ease::InCubic: return PowIn(t, 3);
        case Ease::OutCubic: return PowOut(t, 3);
        case Ease::InOutCubic: return PowInOut(t, 3);
        case Ease::InQuart: return PowIn(t, 4);
        case Ease::OutQuart: return PowOut(t, 4);
        case Ease::InOutQuart: return PowInOut(t, 4);
        case Ease::InQuint: return PowIn(t, 5);
        case Ease::OutQuint: return PowOut(t, 5);
        case Ease::InOutQuint: return PowInOut(t, 5);
        // The exponential curves are pinned at the ends: 2^-10 is not 0.
        case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::exp2(20 * t - 10) * 0.5f : (2 - std::exp2(10 - 20 * t)) * 0.5f;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) * 0.5f
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) * 0.5f;
        // Period 0.3 (0.45 for InOut), amplitude 1.
        case Ease::InElastic:
            // The ends are returned exactly, because at t = 0 the formula leaves about -0.0005.
            if (t <= 0 || t >= 1) return t;
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPiF / 3));
        case Ease::OutElastic:
            if (t <= 0 || t >= 1) return t;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPiF / 3)) + 1;
        case Ease::InOutElastic: {
            if (t <= 0 || t >= 1) return t;
            // One sine serves both halves: at t = 0.5 it is -1, and either formula then gives 0.5.
            float s = std::sin((20 * t - 11.125f) * (2 * kPiF / 4.5f));
            return t < 0.5f ? -std::exp2(20 * t - 10) * s * 0.5f : std::exp2(10 - 20 * t) * s * 0.5f + 1;
        }
        // With the default overshoot, t = 0.5 gives about -0.088: the value backs away below 0
        // before it advances. An overshoot of 0 leaves a plain cubic.
        case Ease::InBack: return (param + 1) * t * t * t - param * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (param + 1) * u * u * u + param * u * u;
        }
        case Ease::InOutBack: {
            // EaseCurve applies the same 1.525 factor, so the two must change together or tweens
            // and direct calls will differ.
            float c = param * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((c + 1) * u - c) * 0.5f;
            }
            float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) * 0.5f;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
        case Ease::Flash: return FlashLegs(t, param);
        // Squaring t makes the early legs slow and the late ones quick: with two flashes, t = 0.5
        // becomes 0.25, still on the first leg at 0.75.
        case Ease::InFlash: return FlashLegs(PowIn(t, 2), param);
        case Ease::OutFlash: return FlashLegs(PowOut(t, 2), param);
        case Ease::InOutFlash: return FlashLegs(PowInOut(t, 2), param);
    }
    // Reached only by a number outside the enum, which then acts as Linear.
    return t;
}

}  // namespace engine
