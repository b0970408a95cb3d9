/*
 * Runs the hand-over from cheese to toppings: the cheese button goes away, the grater slides off,
 * and only when that half-second move ends do the voice, the topping buttons and the first hint
 * come up.
 */
#include "game/toppings/CallToppingScene.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/toppings/PizzaToppingDrag.h"
#include "game/toppings/PizzaToppingScene.h"

namespace game {

void CallToppingScene::Start() {
    toppingScene = PizzaToppingScene::Instance();
    PizzaToppingScene* scene = toppingScene.Get();
    if (!scene) return;
    Show(scene->chesseCompleteBtn, false);
    engine::GameObject* grater = scene->chesseObj.Get();
    if (!grater) return;
    // The callback runs half a second later, so it holds a Ref and looks the scene up again; a raw
    // pointer could outlive a panel closed meanwhile.
    engine::Ref<PizzaToppingScene> ref = scene;
    engine::Tweens::MoveX(grater->transform(), 14.5f, 0.5f).OnComplete([ref] {
        PizzaToppingScene* s = ref.Get();
        if (!s) return;
        PlayVoiceOver();
        if (auto* drag = s->toppingDrag.Get()) Show(drag->handIndication, true);
        Show(s->toppingSelection, true);
        Show(s->toppingCompleteBtn, true);
        Show(s->toppingClearBtn, true);
        // Any unlocked topping will do: the hand shows the first.
        HintHand::Due(s->world(), s->ChoicePanel(), HintAction::TapOn(Child(s->toppingSelection.Get(), 0)));
    });
}

ENGINE_REGISTER_COMPONENT(CallToppingScene) {}

}  // namespace game
