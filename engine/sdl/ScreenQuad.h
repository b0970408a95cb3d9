#pragma once

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/sdl/DrawView.h"

namespace engine {

/// An object's local plane as it lands on the screen: where its local origin
/// goes and how many screen pixels one local unit spans along each local axis.
struct ScreenQuad {
    Vec2 origin;
    Vec2 ax, ay;

    static ScreenQuad Of(const Mat4& localToWorld, const DrawView& view);
    Vec2 At(float lx, float ly) const { return origin + ax * lx + ay * ly; }
    float LengthX() const { return ax.Length(); }
    float LengthY() const { return ay.Length(); }
    /// The local axes are not at right angles on screen (a rotated parent
    /// with a non-uniform scale): no rectangle can show this.
    bool Skewed() const;
    /// The picture shows mirrored (an odd number of negative scales).
    bool Mirrored() const;
    /// Clockwise turn of the local x axis on screen, degrees.
    float AngleDegrees() const;
    /// Screen box of a local rectangle.
    void Bounds(Rect local, Vec2& mn, Vec2& mx) const;
};

/// How a picture of a local rectangle is laid onto a ScreenQuad: as a
/// rectangle turned about the local origin (SDL_RenderCopyExF, or a plain
/// copy when unturned, which the software renderer blits fastest), or as two
/// textured triangles when skewed. Mirroring and half turns are folded into
/// the picture itself (`bakeFlipX/Y`), so the common cases stay plain copies.
struct QuadPlacement {
    bool geometry = false;
    bool bakeFlipX = false, bakeFlipY = false;
    float angle = 0;  // degrees clockwise about `center`
    SDL_FRect dst{};
    SDL_FPoint center{};
    float width = 0, height = 0;  // shown size in pixels

    /// `local` is the rectangle with the renderer's flips already applied;
    /// flipX/flipY are those flips. With `turnsAsGeometry`, turned quads go
    /// through triangles as well.
    static QuadPlacement Plan(const ScreenQuad& quad, Rect local, bool flipX, bool flipY, bool turnsAsGeometry);

    /// Where an unturned copy of a textureW x textureH picture goes: a picture
    /// within a pixel of the shown size lands on whole pixels, unscaled.
    SDL_FRect Destination(int textureW, int textureH) const;
    /// Whether drawing a textureW x textureH picture this way paints every
    /// pixel of a width x height target with nothing showing through.
    bool CoversOpaquely(int textureW, int textureH, bool opaque, Color tint, int width, int height) const;
    /// Draws a picture made with this placement's bake flips (for geometry:
    /// the renderer's own flips). A picture within a pixel of the shown size
    /// on an unturned quad is placed on whole pixels at its own size. An
    /// opaque picture drawn untinted and unturned is copied without blending.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture, int textureW, int textureH, const ScreenQuad& quad,
              Rect local, Color tint, bool opaque = false) const;
};

/// 0..1 as 0..255.
inline Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace engine
