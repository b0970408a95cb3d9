/*
 * Maps a value between two ends onto a fill and a handle, and maps the pointer back onto a value.
 * The stored number may be raw: Value normalizes it on each read, and the drawing goes through
 * that reading. Pointer input runs through SetNormalizedValue to SetValue, which redraws and then
 * notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAxis.h"

namespace engine {

float Slider::Normalize(float v) const {
    // The ends may be given in reverse, and std::clamp needs its lower bound first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    float before = Value();
    value_ = Normalize(v);
    UpdateVisuals();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    // Kept raw on purpose: 50 set while maxValue is still 1 reads as 1, then as 50 once maxValue
    // becomes 100.
    value_ = v;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    if (std::fabs(range) < 1e-6f) return 0;
    // The signed range handles reversed ends: from 10 to 0, a value of 2.5 gives -7.5 / -10 =
    // 0.75.
    return std::clamp((Value() - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, std::clamp(t, 0.0f, 1.0f))); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = AxisOf(direction);
    bool reversed = IsReversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A Filled image keeps its full rectangle and is cut by its fill amount; shrinking the
        // anchors too would apply the value twice.
        if (image && image->type == Image::Type::Filled) image->fillAmount = n;
        else if (reversed) Along(aMin, axis) = 1 - n;
        else Along(aMax, axis) = n;
        fill->anchorMin = aMin;
        fill->anchorMax = aMax;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        // Both anchors meet at one point, so along this axis the handle's length comes from its
        // sizeDelta alone.
        Along(aMin, axis) = Along(aMax, axis) = reversed ? 1 - n : n;
        handle->anchorMin = aMin;
        handle->anchorMax = aMax;
    }
}

// The handle's parent comes first, then the fill's, then the slider's own rectangle.
std::optional<UiFrame> Slider::ClickFrame() const {
    // The area the handle or the fill moves in is what the pointer maps onto.
    for (const Ref<RectTransform>* r : {&handleRect, &fillRect})
        if (RectTransform* rt = r->Get())
            if (GameObject* area = rt->gameObject()->Parent()) return RectTransform::FrameOf(*area);
    return RectTransform::FrameOf(*gameObject());
}

void Slider::SetFromPointer(Vec2 screen) {
    auto frame = ClickFrame();
    if (!frame || !frame->canvas) return;
    int axis = AxisOf(direction);
    Rect area = frame->CanvasRect();
    if (LengthAlong(area, axis) <= 0) return;
    Vec2 p = frame->canvas->ScreenToCanvas(screen);
    // In an area from 0 to 200, a pointer at 105 that grabbed the handle 5 off-centre gives 100 /
    // 200 = 0.5.
    float t = std::clamp((Along(p, axis) - offset_ - StartAlong(area, axis)) / LengthAlong(area, axis), 0.0f, 1.0f);
    SetNormalizedValue(IsReversed(direction) ? 1 - t : t);
}

void Slider::OnPointerPress(const UiPointerEvent& e) {
    // Grabbing the handle off-centre must not make it jump to the finger.
    offset_ = HandleGrabOffset(handleRect.Get(), e.position, AxisOf(direction));
    SetFromPointer(e.position);
}

void Slider::OnDrag(const UiPointerEvent& e) {
    // Checked on each drag event, so a slider disabled in mid-drag stops following the pointer.
    if (HoldsPointer() && IsInteractable()) SetFromPointer(e.position);
}

ENGINE_REGISTER_COMPONENT(Slider) {
    Selectable::DescribeFields(t);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Property("value", &Slider::Value, &Slider::SetValueWithoutNotify);
    t.Operation("SetValue", &Slider::SetValue);
}

}  // namespace engine
