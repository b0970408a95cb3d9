#include "game/toppings/CallToppingScene.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/shell/GameController.h"
#include "game/toppings/PizzaToppingDrag.h"
#include "game/toppings/PizzaToppingScene.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object) {
    if (auto* go = object.Get()) go->SetActive(true);
}

}  // namespace

void CallToppingScene::Start() {
    toppingScene = PizzaToppingScene::Instance();
    PizzaToppingScene* scene = toppingScene.Get();
    if (!scene) return;
    if (auto* done = scene->chesseCompleteBtn.Get()) done->SetActive(false);
    engine::GameObject* grater = scene->chesseObj.Get();
    if (!grater) return;
    engine::Ref<PizzaToppingScene> ref = scene;
    engine::Tweens::MoveX(grater->transform(), 14.5f, 0.5f).OnComplete([ref] {
        PizzaToppingScene* s = ref.Get();
        if (!s) return;
        if (auto* gc = GameController::Instance()) gc->PlayVoiceOver();
        if (auto* drag = s->toppingDrag.Get()) Show(drag->handIndication);
        Show(s->toppingSelection);
        Show(s->toppingCompleteBtn);
        Show(s->toppingClearBtn);
        // Any unlocked topping will do: the hand shows the first.
        if (auto* panel = s->toppingSelection.Get(); panel && panel->transform()->ChildCount() > 0)
            HintHand::Due(s->world(), s->ChoicePanel(),
                          HintAction::TapOn(panel->transform()->GetChild(0)->gameObject()));
    });
}

ENGINE_REGISTER_COMPONENT(CallToppingScene) {}

}  // namespace game
