#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/ScratchCard.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/ui/Slider.h"

namespace game {

/// Watches the sauce card: shows its progress on a slider and, once 95 % of
/// the sauce is on, completes the picture and raises `onComplete` once.
class ScratchCheck : public engine::Cloneable<ScratchCheck, engine::Behaviour> {
public:
    /// Erase mode counts the rubbed share up to this, restore mode the bare share down to the other.
    static constexpr float kDone = 0.95f;
    static constexpr float kRestoreDone = 0.05f;

    engine::Ref<engine::ScratchCard> scratchCard;
    engine::Ref<engine::Slider> percentageBar;
    engine::DesignerEvent onComplete;
    bool isCompleted = false;

    /// The card's progress notice: the erased share of its sauce.
    void OnEraseProg(float progress);
    /// Finishes the card's picture at once (no event, no slider).
    void CallComplete();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence HideBar();
    int listener_ = 0;
};

}  // namespace game
