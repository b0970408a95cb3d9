/*
 * Counts how long a press stays on the control and runs the held event once. A press resets the
 * count, Update advances or clears it, and each of these steps refreshes the progress image.
 */
#include "engine/ui/HoldButton.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {

// held_ and fired_ are left out, so a copy starts with their defaults, 0 and false.
HoldButton::HoldButton(const HoldButton& o)
    : Cloneable(o), holdSeconds(o.holdSeconds), progressImage(o.progressImage), onPress(o.onPress), onHeld(o.onHeld) {}

float HoldButton::Progress() const {
    if (fired_) return 1;
    // Avoids dividing by zero; such a button fires on its first pressed Update.
    if (holdSeconds <= 0) return 0;
    return static_cast<float>(std::clamp(held_ / holdSeconds, 0.0, 1.0));
}

void HoldButton::OnPointerPress(const UiPointerEvent&) {
    held_ = 0;
    fired_ = false;
    ShowProgress();
    onPress.Invoke();
}

void HoldButton::Update() {
    // Only losing the pointer clears fired_ here. Sliding off after firing leaves it set, so
    // sliding back cannot fire again.
    if (!HoldsPointer()) {
        held_ = 0;
        fired_ = false;
    } else if (!IsPressed() || !IsInteractable()) {
        // Slid off (or switched off): the hold begins again from nothing.
        held_ = 0;
    } else if (!fired_) {
        held_ += world().time().unscaledDeltaTime;
        // A whole number of fixed steps must reach the mark despite rounding.
        if (held_ + 1e-6 >= holdSeconds) {
            // Set before the event runs, so listeners already read a Progress of 1.
            fired_ = true;
            onHeld.Invoke();
        }
    }
    ShowProgress();
}

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    held_ = 0;
    fired_ = false;
    ShowProgress();
}

void HoldButton::ShowProgress() {
    if (Image* image = progressImage.Get()) image->fillAmount = Progress();
}

ENGINE_REGISTER_COMPONENT(HoldButton) {
    Selectable::DescribeFields(t);
    t.Field("holdSeconds", &HoldButton::holdSeconds);
    t.Field("progressImage", &HoldButton::progressImage);
    t.Field("onPress", &HoldButton::onPress);
    t.Field("onHeld", &HoldButton::onHeld);
}

}  // namespace engine
