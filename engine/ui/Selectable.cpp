/*
 * Works out whether a control is normal, pressed or disabled, and the colour that goes with it.
 * The state is derived on each call from the control's own switch, the canvas groups and two
 * pointer flags, so there is no stored state to refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Selectable::Selectable(const Selectable& o)
    : Behaviour(o),
      interactable(o.interactable),
      targetGraphic(o.targetGraphic),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor) {}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*gameObject()); }

Selectable::State Selectable::CurrentState() const { return StateGiven(CanvasGroup::AllowsInteraction(*gameObject())); }

Color Selectable::CurrentTint() const { return TintOf(CurrentState()); }

Selectable::State Selectable::StateGiven(bool groupsAllow) const {
    // Tested first, so a control disabled in mid-press shows as disabled.
    if (!interactable || !groupsAllow) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    return State::Normal;
}

Color Selectable::TintOf(State s) const {
    switch (s) {
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
        case State::Normal: break;
    }
    return normalColor;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

// Clears the press, so a control enabled again does not come back looking pressed.
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

}  // namespace engine
