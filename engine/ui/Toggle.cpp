/*
 * Holds an on/off state and shows or hides the linked graphic to match, telling listeners only
 * when SetIsOn really changes the state.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Registry.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    // Invoked last, so a listener already sees the new state and graphic.
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

ENGINE_REGISTER_COMPONENT(Toggle) {
    Selectable::DescribeFields(t);
    t.Field("graphic", &Toggle::graphic);
    // Setting the property takes the quiet setter, so it does not invoke onValueChanged.
    t.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace engine
