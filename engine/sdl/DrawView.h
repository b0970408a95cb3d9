#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The main camera's view as drawable pixels: the camera's orthographic size
/// is half the view height, so the whole height always shows and the aspect
/// ratio decides how much width does.
struct DrawView {
    int width = 0, height = 0;  // drawable pixels
    float pixelsPerUnit = 0;    // screen pixels per world unit
    Vec2 eye;                   // the camera's x and y
    bool hasCamera = false;

    DrawView() = default;
    DrawView(int w, int h, float orthographicSize, Vec2 cameraXY)
        : width(w), height(h), eye(cameraXY), hasCamera(orthographicSize > 0 && h > 0) {
        pixelsPerUnit = hasCamera ? static_cast<float>(h) / (2 * orthographicSize) : 0;
    }
    /// Screen pixels (origin top-left, y down) of a world point.
    Vec2 ToScreen(Vec3 p) const {
        return {static_cast<float>(width) * 0.5f + (p.x - eye.x) * pixelsPerUnit,
                static_cast<float>(height) * 0.5f - (p.y - eye.y) * pixelsPerUnit};
    }
    /// Whether a screen box (min/max corners) touches the drawable area.
    bool Overlaps(Vec2 mn, Vec2 mx) const {
        return mx.x >= 0 && mx.y >= 0 && mn.x <= static_cast<float>(width) && mn.y <= static_cast<float>(height);
    }
};

}  // namespace engine
