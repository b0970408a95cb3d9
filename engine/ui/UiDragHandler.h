#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The primary pointer as a control sees it, in screen pixels.
struct UiPointerEvent {
    Vec2 position;
    Vec2 pressPosition;
};

/// A control that follows the pointer while it is dragged (slider,
/// scrollbar, scroll view). The UI system gives a drag to the first such
/// control at or above the pressed graphic. When that is not the control
/// that took the press (a button inside a scroll view), the press is called
/// off as the drag begins, so dragging a scroll view never clicks a card.
class UiDragHandler {
public:
    /// The pointer went down over this control; a drag may follow.
    virtual void OnInitializeDrag(const UiPointerEvent&) {}
    /// True when dragging begins at the press, without the drag threshold.
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const UiPointerEvent&) {}
    /// The pointer moved while dragging.
    virtual void OnDrag(const UiPointerEvent& e) = 0;
    virtual void OnEndDrag(const UiPointerEvent&) {}

protected:
    ~UiDragHandler() = default;
};

}  // namespace engine
