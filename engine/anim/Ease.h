#pragma once

#include "engine/core/EnumNames.h"
// Ease curves: progress in [0, 1] -> eased progress, 0 -> 0 and 1 -> 1.
// Robert Penner's families (Sine ... Bounce, each In, Out and InOut) plus
// Flash. Member names are the ones content writes.

#include <array>
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

template <>
struct EnumNames<Ease> {
    static constexpr std::array names{
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
    };
};

/// Number of Ease members.
inline constexpr int kEaseCount = static_cast<int>(EnumNames<Ease>::names.size());
static_assert(kEaseCount == static_cast<int>(Ease::InOutFlash) + 1, "every Ease member needs its name");

/// The Back overshoot that the eases use unless told otherwise.
inline constexpr float kBackOvershoot = 1.70158f;

/// The parameter an ease takes when none is given: the overshoot for the Back
/// eases, the number of flashes (1) for the Flash eases, 0 for the others.
float DefaultEaseParam(Ease ease);

/// Eased progress for progress `t` (clamped to [0, 1]) with the ease's
/// default parameter.
float EaseValue(Ease ease, float t);

/// Eased progress with an explicit parameter. For the Back eases it is the
/// overshoot. For the Flash eases it is the number of flashes n (rounded, at
/// least 1): the value runs start -> end -> start ... in 2n - 1 equal straight
/// legs, so it reaches the end n times and stays there; InFlash, OutFlash and
/// InOutFlash run those legs on InQuad, OutQuad and InOutQuad time (the
/// flashes speed up, slow down, or both). Other eases ignore it.
float EaseValue(Ease ease, float t, float param);

}  // namespace engine
