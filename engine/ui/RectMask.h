#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Clips everything below its object to its rectangle, for drawing and for
/// the pointer: a card scrolled out of a scroll view's viewport can be
/// neither seen nor tapped.
class RectMask final : public Cloneable<RectMask, Behaviour> {};

}  // namespace engine
