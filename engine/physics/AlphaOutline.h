#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Traces the boundary of a picture's opaque area (alpha above a threshold)
/// into a few closed polygons: marching squares over the alpha channel, then
/// Douglas-Peucker simplification until each outline has at most `maxPoints`.
/// Only outer boundaries are kept (holes would turn into solid shapes in a
/// collider) and specks smaller than `minArea` square pixels are dropped.
class AlphaOutline {
public:
    struct Options {
        uint8_t threshold = 127;  // a pixel is inside when its alpha is above this
        float tolerance = 0.75f;  // first simplification tolerance, pixels
        int maxPoints = 48;
        int maxOutlines = 16;  // the largest ones are kept
        float minArea = 2;
    };

    /// Outlines in pixels of the given image, x right and y up from its
    /// bottom-left corner, counter-clockwise.
    static std::vector<std::vector<Vec2>> Trace(const uint8_t* rgba, int width, int height, const Options& options);
    static std::vector<std::vector<Vec2>> Trace(const uint8_t* rgba, int width, int height) {
        return Trace(rgba, width, height, Options{});
    }

    /// The outline of `sprite` from a picture of it (which may be drawn
    /// smaller than the sprite), in local units around its pivot.
    static Sprite::Outline ForSprite(const Sprite& sprite, const uint8_t* rgba, int width, int height);
};

}  // namespace engine
