#pragma once

#include "engine/scene/ValueEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// An on/off switch: each click flips it. The check mark graphic is shown
/// only while it is on.
class Toggle final : public Cloneable<Toggle, Selectable> {
public:
    Ref<Graphic> graphic;
    ValueEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Sets the state and tells the listeners when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;

protected:
    void OnPointerClick() override { SetIsOn(!isOn_); }

private:
    void UpdateGraphic();
    bool isOn_ = true;
};

}  // namespace engine
