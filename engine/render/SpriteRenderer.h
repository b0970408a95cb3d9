#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// How a sprite reacts to sprite masks (see SpriteMask::MaskApplies).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// Only the plain whole-sprite drawing is offered; nine-slicing has no user here.
enum class SpriteDrawMode { Simple };

template <>
struct EnumNames<SpriteMaskInteraction> {
    static constexpr std::array names{"None", "VisibleInsideMask", "VisibleOutsideMask"};
};
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::array names{"Simple"};
};

/// Draws one sprite at its object's placement, tinted by `color`.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();  // alpha in a
    bool flipX = false;            // mirrored around the pivot
    bool flipY = false;
    std::string material;  // name of the drawing material; empty is the plain one
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    void SetAlpha(float alpha) { color.a = alpha; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }

    /// The sprite's box around its pivot, mirrored by the flips; empty at the
    /// origin without a sprite.
    Rect LocalRect() const;
    /// The local box taken through the object's world matrix; without a sprite,
    /// a zero-size box at the object's position.
    Bounds WorldBounds() const override;
    /// Whether a world point, taken into the object's plane, lies on the
    /// sprite's opaque area (inside its outline; an outline inside another is
    /// a hole). False without a sprite.
    bool Covers(Vec2 worldPoint) const;
    /// The points of the sprite's outline in world units (every path, one
    /// after the other); empty without a sprite.
    std::vector<Vec2> WorldOutline() const;
    std::shared_ptr<Sprite> OutlineSprite() const override { return sprite; }
};

}  // namespace engine
