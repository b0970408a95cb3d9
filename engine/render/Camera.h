#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

/// An orthographic view looking along +z from its object's position; only
/// the camera's x and y matter for the mapping, and its rotation is ignored
/// (the game never turns its camera). Screen pixels: origin top-left, y down;
/// world: y up. The screen size comes from the world's Input.
class Camera final : public Cloneable<Camera, Behaviour> {
public:
    /// Only orthographic projection is drawn and mapped; the flag is kept for content.
    bool orthographic = true;
    /// Half the view height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Candidates for Main(); the first live one in hierarchy order wins.
    bool isMain = true;

    /// The first active, enabled camera marked isMain, or nullptr.
    static Camera* Main(World& world);

    /// The world point under a screen pixel, on the plane z = 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    /// Screen pixels of a world point; z is the point's depth in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world rectangle the camera shows (origin at its bottom-left corner).
    Rect ViewportRect() const;

private:
    Vec2 ViewSize() const;
};

}  // namespace engine
