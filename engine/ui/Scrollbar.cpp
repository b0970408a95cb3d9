/*
 * Keeps a value from 0 to 1 and shows it by placing the handle's anchors inside its parent. Code
 * and the pointer both end in SetValue, which redraws before it tells the listeners; a press first
 * records where the handle was grabbed, and the drags that follow reuse that offset.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAxis.h"

namespace engine {

float Scrollbar::Value() const { return std::isnan(value_) ? 0 : std::clamp(value_, 0.0f, 1.0f); }

void Scrollbar::SetValue(float v) {
    if (std::isnan(v)) return;
    float before = Value();
    value_ = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value_ = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    if (std::isnan(s)) return;
    size = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis = AxisOf(direction);
    float s = std::clamp(size, 0.0f, 1.0f);
    // The handle's start covers only the part its length leaves free. Value 0.5 with size 0.2
    // gives start 0.4 and anchors 0.4 to 0.6; at value 1 the handle ends exactly at 1.
    float start = Value() * (1 - s);
    Vec2 aMin{0, 0}, aMax{1, 1};
    if (IsReversed(direction)) {
        Along(aMin, axis) = 1 - start - s;
        Along(aMax, axis) = 1 - start;
    } else {
        Along(aMin, axis) = start;
        Along(aMax, axis) = start + s;
    }
    handle->anchorMin = aMin;
    handle->anchorMax = aMax;
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    RectTransform* handle = handleRect.Get();
    GameObject* areaObject = handle && handle->gameObject()->Parent() ? handle->gameObject()->Parent() : gameObject();
    auto frame = RectTransform::FrameOf(*areaObject);
    if (!frame || !frame->canvas) return;
    int axis = AxisOf(direction);
    Rect area = frame->CanvasRect();
    float handleLength = LengthAlong(area, axis) * std::clamp(size, 0.0f, 1.0f);
    float travel = LengthAlong(area, axis) - handleLength;
    // A handle as long as its area cannot move, so no value can be derived from the pointer.
    if (travel <= 0) return;
    // The value puts the handle's centre under the pointer (less the grab offset).
    Vec2 p = frame->canvas->ScreenToCanvas(screen);
    // In an area from 0 to 200 with size 0.2, the handle is 40 long and travels 160. A pointer at
    // 100 with no offset gives (100 - 20) / 160 = 0.5. SetValue clamps results beyond the ends.
    float t = (Along(p, axis) - offset_ - StartAlong(area, axis) - handleLength * 0.5f) / travel;
    SetValue(IsReversed(direction) ? 1 - t : t);
}

void Scrollbar::OnPointerPress(const UiPointerEvent& e) {
    // Grabbing the handle off-centre must not make it jump to the finger.
    offset_ = HandleGrabOffset(handleRect.Get(), e.position, AxisOf(direction));
    SetFromPointer(e.position);
}

void Scrollbar::OnDrag(const UiPointerEvent& e) {
    if (HoldsPointer() && IsInteractable()) SetFromPointer(e.position);
}

ENGINE_REGISTER_COMPONENT(Scrollbar) {
    Selectable::DescribeFields(t);
    t.Field("size", &Scrollbar::size);
    t.Field("direction", &Scrollbar::direction);
    t.Field("handleRect", &Scrollbar::handleRect);
    // Writing the property stays silent, while the SetValue operation notifies listeners.
    t.Property("value", &Scrollbar::Value, &Scrollbar::SetValueWithoutNotify);
    t.Operation("SetValue", &Scrollbar::SetValue);
}

}  // namespace engine
