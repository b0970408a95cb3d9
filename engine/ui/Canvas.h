#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

/// The root of a screen-space tree of controls, drawn over the world. Its
/// children lay out in canvas units: the reference resolution scaled to the
/// screen, matching width, height or a mix of the two. Canvas units have
/// their origin at the bottom-left corner of the screen and y up; screen
/// pixels have theirs at the top-left and y down.
///
/// A Canvas below another Canvas is laid out as a plain rectangle of its
/// parent's tree; only the top-most one defines the screen space.
class Canvas final : public Cloneable<Canvas, Behaviour> {
public:
    float referenceWidth = 1280;
    float referenceHeight = 720;
    /// 0 scales with the screen width, 1 with its height, in between a
    /// logarithmic mix.
    float matchWidthOrHeight = 1;
    /// Canvases with a higher order draw on top and take the pointer first.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit at the current screen size.
    float ScaleFactor() const;
    /// The screen size in canvas units.
    Vec2 Size() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    /// A rectangle in canvas units (y up) as screen pixels (y down).
    Rect CanvasToScreen(Rect canvas) const;

    /// The top-most Canvas above or on `go`, or nullptr when it is not in a
    /// screen-space tree.
    static Canvas* RootOf(const GameObject& go);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
