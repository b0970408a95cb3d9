#pragma once

#include <functional>

#include "engine/scene/DesignerEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that has to be held, not tapped: `onPress` runs when the
/// pointer goes down on it, `onHeld` once the pointer has stayed down over it
/// for `holdSeconds` of real time (a paused game does not stop the count).
/// Letting go or sliding off earlier starts the count again; one press gives
/// at most one `onHeld`. An optional filled image shows how far the hold has got.
class HoldButton final : public Cloneable<HoldButton, Selectable> {
public:
    float holdSeconds = 1;
    /// Its fill amount follows Progress(); empty: nothing shows the hold.
    Ref<Image> progressImage;
    DesignerEvent onPress;
    DesignerEvent onHeld;

    HoldButton() = default;
    /// Copies the settings, not a hold in progress.
    HoldButton(const HoldButton& o);

    int AddPressListener(std::function<void()> fn) { return onPress.AddListener(std::move(fn)); }
    int AddHeldListener(std::function<void()> fn) { return onHeld.AddListener(std::move(fn)); }
    /// 0 with no hold, rising to 1 when `onHeld` runs; 1 until the pointer goes up.
    float Progress() const;

    void Update() override;
    void OnDisable() override;

protected:
    void OnPointerPress(const UiPointerEvent&) override;

private:
    void ShowProgress();

    double held_ = 0;
    bool fired_ = false;
};

}  // namespace engine
