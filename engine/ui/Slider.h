#pragma once

#include "engine/scene/ValueEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace engine {

/// A value between two ends, shown by a fill and a handle, set by code or by
/// pressing and dragging. The fill's anchors (or its fill amount, for a
/// Filled image) and the handle's anchors follow the normalized value.
class Slider final : public Cloneable<Slider, Selectable>, public UiDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Stretched inside its parent (the fill area) up to the value.
    Ref<RectTransform> fillRect;
    /// Anchored inside its parent (the handle area) at the value.
    Ref<RectTransform> handleRect;
    SlideDirection direction = SlideDirection::LeftToRight;
    /// Listeners get the new value after every change.
    ValueEvent<float> onValueChanged;

    /// The value, clamped to the ends and rounded for whole numbers.
    float Value() const { return Normalize(value_); }
    /// Sets the value (clamped, rounded) and tells the listeners if it changed.
    void SetValue(float v);
    /// Sets the value without telling anyone; also what content sets, so the
    /// order of the fields in a scene does not matter.
    void SetValueWithoutNotify(float v);
    /// 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;

protected:
    void OnPointerPress(const UiPointerEvent& e) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const UiPointerEvent& e) override;

private:
    float Normalize(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    std::optional<UiFrame> ClickFrame() const;

    float value_ = 0;
    float offset_ = 0;  // canvas units from the handle's centre to the pointer, along the axis
};

}  // namespace engine
