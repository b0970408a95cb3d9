#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Draws the sprites of its object's children (all levels down) together, as
/// one picture kept between frames: a frame draws again only the sprites
/// that came, moved or changed since, so a heap of pieces that have come to
/// rest costs one copy. For things that pile up and then hold still
/// (toppings scattered on a pizza).
///
/// The layer takes the place in the drawing order of its lowest sprite, so
/// nothing outside it should sort between its sprites. Masked sprites are
/// drawn every frame as usual.
class SpriteLayer final : public Cloneable<SpriteLayer, Behaviour> {};

}  // namespace engine
