#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class ScrollRect;
class Selectable;
class World;

/// One graphic to draw, in draw order (later items on top).
struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text
    Rect rect;                         // screen pixels
    /// The graphic's colour times its control's state tint times the canvas
    /// group alphas above it.
    Color color;
    bool clipped = false;  // drawn only inside `clip` (a RectMask above)
    Rect clip;
};

/// Screen-space controls' share of the pointer: presses, clicks and drags on
/// buttons, sliders, scrollbars and scroll views, and whether a point is over
/// a control. Within a canvas, hierarchy order is draw order (later siblings
/// on top); canvases draw by sorting order, and the pointer goes to the
/// topmost raycast-target graphic, then up its parents to the first control
/// that takes a press (and to the first that takes a drag).
///
/// The window or headless driver feeds the screen size and the primary
/// pointer (origin top-left, y down) before each frame.
class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;

    /// Pixels; sizes below 1 are taken as 1 (a minimised window).
    void SetScreenSize(int width, int height);
    Vec2 ScreenSize() const { return screen_; }
    /// The primary pointer's state. Several calls between two frames are all
    /// played in the next frame, so a tap shorter than a frame still clicks.
    void SetPointer(bool down, Vec2 screenPixels);
    /// Screen pixels the pointer travels after a press before a scroll view
    /// takes it as a drag (and a button under it lets go).
    float dragThreshold = 10;

    /// Frame step 3: plays the pointer fed since the last frame, then moves
    /// scroll views that glide after a release.
    void DispatchPointer();

    /// The topmost raycast-target graphic under `screen`, or nullptr.
    Graphic* RaycastTop(Vec2 screen) const;
    /// True over any raycast-target graphic of an active canvas.
    bool IsPointerOverControl(Vec2 screen) const { return RaycastTop(screen) != nullptr; }
    /// Screen-pixel centre of the object's rectangle; none when it is not in
    /// a screen-space tree.
    std::optional<Vec2> RectCenterOnScreen(const GameObject* go) const;
    /// `screen` in the canvas units of the tree that holds `inTree`.
    std::optional<Vec2> ScreenToCanvas(const GameObject& inTree, Vec2 screen) const;
    /// Every enabled graphic of the active canvases, in draw order.
    void CollectDrawList(std::vector<UiDrawItem>& out) const;
    /// The control that holds the current press, if any.
    Selectable* PressedControl() const;

    /// Canvases join and leave as they are enabled and disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

private:
    struct Sample {
        bool down;
        Vec2 position;
    };
    struct Hit {
        Graphic* graphic;
        Rect rect;
        bool clipped;
        Rect clip;
        float alpha;
        bool blocks;
    };
    struct Tint {
        ObjectId graphic;
        Color color;
        size_t order;
    };
    struct Walk;

    /// Fills hits_ in draw order; optionally the live scroll views and the
    /// state tints of the controls.
    void Collect(std::vector<ScrollRect*>* scrollRects, std::vector<Tint>* tints) const;
    void Process(const Sample& s);
    void Press();
    void Hold();
    void Release();
    Component* LiveDragTarget();

    World& world_;
    Vec2 screen_{1280, 720};
    std::vector<Ref<Canvas>> canvases_;

    std::vector<Sample> samples_;
    std::vector<Sample> playing_;
    bool down_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    Vec2 lastDragPosition_;
    Ref<Selectable> pressed_;
    Ref<Component> dragTarget_;
    bool dragging_ = false;

    // Scratch kept between calls so a frame allocates nothing once warm.
    mutable std::vector<Hit> hits_;
    mutable std::vector<Canvas*> sorted_;
    mutable std::vector<Tint> tints_;
    std::vector<ScrollRect*> ticking_;
};

}  // namespace engine
