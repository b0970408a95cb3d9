#pragma once

#include <array>

#include "engine/core/EnumNames.h"

namespace engine {

/// Which way a slider or scrollbar grows as its value rises.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SlideDirection> {
    static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

/// 0 for the horizontal directions, 1 for the vertical ones.
constexpr int AxisOf(SlideDirection d) {
    return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom ? 1 : 0;
}
constexpr bool IsReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace engine
