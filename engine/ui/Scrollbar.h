#pragma once

#include "engine/scene/ValueEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace engine {

/// A position 0..1 with a handle whose length is `size` of its area. A
/// scroll view links to it both ways: scrolling moves the value, and setting
/// the value (from code or by dragging the handle) scrolls the view.
class Scrollbar final : public Cloneable<Scrollbar, Selectable>, public UiDragHandler {
public:
    /// The handle's share of its area, 0..1.
    float size = 0.2f;
    SlideDirection direction = SlideDirection::LeftToRight;
    /// Anchored inside its parent (the sliding area) by value and size.
    Ref<RectTransform> handleRect;
    /// Listeners get the new value after every change.
    ValueEvent<float> onValueChanged;

    /// The value, clamped to 0..1.
    float Value() const;
    /// Sets the value (clamped) and tells the listeners if it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Sets the handle's share of its area (clamped to 0..1).
    void SetSize(float s);

    void OnEnable() override;

protected:
    void OnPointerPress(const UiPointerEvent& e) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const UiPointerEvent& e) override;

private:
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);

    float value_ = 0;
    float offset_ = 0;  // canvas units from the handle's centre to the pointer, along the axis
};

}  // namespace engine
