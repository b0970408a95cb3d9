#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace game {

/// A topping choice button. A locked one (`isAd`) carries the video badge
/// (its child "Ad") and asks for a rewarded video instead; the reward
/// unlocks the topping for good in this theme, stored under `<Scene>AD<id>`.
class ToppingSelection : public engine::Cloneable<ToppingSelection, engine::Behaviour> {
public:
    /// The button chosen last, in any scene load.
    static inline engine::Ref<ToppingSelection> lastSelect;

    int id = 0;
    engine::Ref<engine::GameObject> selectObj;
    engine::Ref<engine::GameObject> adObj;
    bool isAd = false;
    engine::Ref<engine::Button> btn;

    /// The stored key of this button's unlock in the scene now loaded ("ItalianAD3").
    std::string UnlockKey() const;

    void OnClick();
    /// The video was watched to its end: unlock and choose the topping.
    void GiveReward();

    void Start() override;
};

}  // namespace game
