#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

/// Where an object of a screen-space tree sits, in canvas units (y up).
struct UiFrame {
    const Canvas* canvas = nullptr;
    Vec2 origin;       // the object's pivot, from the canvas's bottom-left corner
    Vec2 scale{1, 1};  // canvas units per local unit: the local scales down from the canvas
    Rect rect;         // the object's rectangle around its pivot, in local units

    /// The rectangle in canvas units.
    Rect CanvasRect() const;
    /// The rectangle in screen pixels.
    Rect ScreenRect() const;
};

/// The rectangle of an object in a screen-space tree, relative to its
/// parent's rectangle, with the usual meaning of anchors, pivot and size.
///
/// The anchored position is the object's Transform local x and y (canvas
/// units from the anchor reference point): there is one source of truth, so
/// a tween of the local position moves the control, and a tween of the local
/// scale grows it around its pivot. Rotation is not applied to rectangles.
/// An object of the tree without a RectTransform fills its parent.
class RectTransform final : public Cloneable<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// 0..1 inside the rectangle, from its bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    /// Size beyond the distance between the anchors.
    Vec2 sizeDelta{100, 100};

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    /// The rectangle in screen pixels (top-left origin, y down), or an empty
    /// rectangle when the object is not under a Canvas.
    Rect ScreenRect() const;
    /// The rectangle's size in local canvas units, before scale.
    Vec2 RectSize() const;

    /// The frame of `go` computed up from its top-most Canvas; none when it
    /// is not under one.
    static std::optional<UiFrame> FrameOf(const GameObject& go);
    /// The frame of `child` inside its parent's frame.
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
};

}  // namespace engine
