/*
 * Dresses the pizza for one shape, then moves it through sauce, cheese and toppings as its
 * registered operations are called. Start sets the pictures and gives the sauce layer the outline
 * collider that PizzaToppingDrag picks up at the end of the frame. SauceComplete runs a timed
 * sequence that trades spoon and bowl for the grater, and SelectTopping turns the shared drag tool
 * from cheese to toppings. Hints are filed under this object during sauce and cheese and under the
 * choice panel afterwards, so each Done names the owner its Due used.
 */
#include "game/toppings/PizzaToppingScene.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ScratchCard.h"
#include "engine/render/SpriteMask.h"
#include "game/common/Drag.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/toppings/PizzaToppingDrag.h"

namespace game {
namespace {

// The picture of a shape, or none (with a line naming the list) when content
// has no entry for it: a missing picture must not take the game down.
engine::SpritePtr ForShape(engine::World& w, const std::vector<engine::SpritePtr>& list, int shape, const char* what) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // pictures, shapes 0 to 2 pass, while 3 is logged and gives a null sprite.
    if (shape >= 0 && static_cast<size_t>(shape) < list.size()) return list[static_cast<size_t>(shape)];
    w.log().Write(std::string("PizzaToppingScene: no ") + what + " picture for shape " + std::to_string(shape));
    return nullptr;
}

// The shape cut in the dough step; the first one when there was none.
int ChosenShape() {
    auto* dough = DoughCuttingScene::Instance();
    return dough ? dough->pizzaShape : 0;
}

}  // namespace

// Published before Start, because CallToppingScene and PizzaToppingDrag find the scene through
// Instance() during their own set-up.
void PizzaToppingScene::Awake() { instance = this; }

void PizzaToppingScene::Start() {
    engine::World& w = world();
    // Read once: a shape chosen after this point does not dress the pizza again, and Shape() keeps
    // answering with this one.
    shape_ = ChosenShape();
    if (auto* wood = pizza.woodRenderer.Get()) wood->SetSprite(ForShape(w, pizzaData.woodData, shape_, "board"));
    if (auto* base = pizza.pizzaRenderer.Get()) base->SetSprite(ForShape(w, pizzaData.pizzaData, shape_, "base"));
    engine::SpritePtr sauceSprite = ForShape(w, pizzaData.pizzaSauceData, shape_, "sauce");
    if (auto* card = pizza.pizzaSauceCard.Get()) card->SetSurfaceSprite(sauceSprite);
    if (auto* sauce = pizza.pizzaSauce.Get()) {
        sauce->SetSprite(sauceSprite);
        // Fitted to the sauce just set: where cheese and toppings may land.
        sauce->gameObject()->AddComponent<engine::PolygonCollider2D>();
        if (auto* mask = sauce->gameObject()->GetComponent<engine::SpriteMask>()) mask->SetSprite(sauceSprite);
    }
    if (auto* base = pizza.pizzaRenderer.Get()) {
        // The baking step switches it on to carry the pizza into the oven.
        base->gameObject()->AddComponent<engine::PolygonCollider2D>()->SetEnabled(false);
    }
    PlayVoiceOver();
    if (Drag* spoon = sauceSpoon.Get())
        HintHand::Due(w, gameObject(), HintAction::DragTo(spoon->gameObject(), PizzaObject(), {}, {-1, 0.6f, 0}));
}

engine::GameObject* PizzaToppingScene::PizzaObject() const {
    engine::SpriteRenderer* base = pizza.pizzaRenderer.Get();
    return base ? base->gameObject() : nullptr;
}

// Gives the card's current surface first, then the sauce and base pictures of the shape. A shape
// outside a list is skipped without a log line, unlike in ForShape, and the same sauce picture can
// appear twice once the card already carries it.
std::vector<engine::SpritePtr> PizzaToppingScene::OutlinedFor(int shape) const {
    std::vector<engine::SpritePtr> sprites;
    // The card counts its first picture's area as it wakes, before Start
    // gives it the shape's.
    if (engine::ScratchCard* card = pizza.pizzaSauceCard.Get()) sprites.push_back(card->surfaceSprite);
    for (const auto* list : {&pizzaData.pizzaSauceData, &pizzaData.pizzaData})
        if (shape >= 0 && static_cast<size_t>(shape) < list->size())
            sprites.push_back((*list)[static_cast<size_t>(shape)]);
    return sprites;
}

engine::GameObject* PizzaToppingScene::ChoicePanel() const {
    engine::GameObject* selection = toppingSelection.Get();
    return selection ? selection->Parent() : nullptr;
}

// The first piece after a choice swaps the drag hint for a tap on the done button; later pieces
// only report progress, so the hint is not set anew for each one. SelectTopping clears the flag,
// so every new choice goes through this again.
void PizzaToppingScene::OnScattered() {
    if (scatterHinted_) {
        HintHand::Progress(world());
        return;
    }
    scatterHinted_ = true;
    HintHand::Due(world(), ChoicePanel(), HintAction::TapOn(toppingCompleteBtn.Get()));
}

void PizzaToppingScene::SauceComplete() { StartSequence(SauceDone()); }

// Counted from the call, the spoon heads home at 0 s, changes layer at 0.5 s, the bowl leaves at 1
// s, the grater arrives from 1.5 s and the cheese button shows at 6.5 s. References are fetched
// again after the waits, since an object may be destroyed in between.
engine::Sequence PizzaToppingScene::SauceDone() {
    using namespace engine::Tweens;
    HintHand::Done(world(), gameObject());
    // From now on the whole sauce layer shows under the card, plain.
    if (auto* sauce = pizza.pizzaSauce.Get()) {
        sauce->material = "Sprites-Default";
        sauce->color.a = 1;
    }
    Drag* spoon = sauceSpoon.Get();
    if (spoon) {
        // The finger may still be rubbing when the sauce is done: the spoon
        // lets go of it (a finished drag ignores the finger) and stays home.
        spoon->isComplete = true;
        if (auto* grip = spoon->gameObject()->GetComponent<engine::Collider2D>()) grip->SetEnabled(false);
        if (engine::Transform* home = spoon->scenePos.Get())
            Move(spoon->transform(), home->Position(), 0.5f).SetEase(engine::Ease::Linear);
    }
    co_await engine::Wait(0.5);
    // Waits for the half-second trip home to end, so the spoon keeps its drawing order while it
    // moves.
    if ((spoon = sauceSpoon.Get())) spoon->SetLayer("Default", -1);
    co_await engine::Wait(0.5);
    if (auto* bowl = sauceBowl.Get()) MoveX(bowl->transform(), 14.5f, 0.5f);
    co_await engine::Wait(0.5);
    PlayVoiceOver();
    if (auto* grater = chesseObj.Get()) {
        MoveX(grater->transform(), 5.3f, 0.5f);
        // Cheese falls one unit left of and above the grip.
        HintHand::Due(world(), gameObject(), HintAction::DragTo(grater, PizzaObject(), {}, {1, -1, 0}));
    }
    // Time alone brings the button; no count of fallen cheese is checked.
    co_await engine::Wait(5);
    Show(chesseCompleteBtn, true);
    HintHand::Due(world(), gameObject(), HintAction::TapOn(chesseCompleteBtn.Get()));
}

void PizzaToppingScene::CheeseComplete() {
    HintHand::Done(world(), gameObject());
    EnableNextScene();
}

void PizzaToppingScene::SelectTopping(int id) {
    PizzaToppingDrag* drag = toppingDrag.Get();
    if (!drag) return;
    // Unlike cheese, which needs the grater held, topping mode stays on from the choice until
    // ToppingComplete turns it off.
    drag->canTopping = true;
    // Set-up leaves layerId at 21, so the first choice draws at 22 and the second at 23. Picking
    // the same topping again raises it too, which puts its new pieces on top.
    drag->layerId += 1;
    drag->instantiateInterval = 0.1f;
    drag->positionThreshold = 0.7f;
    // Makes the tool drop under the finger without the cheese offset, apply layerId to each piece
    // and report it through OnScattered.
    drag->changeLayerId = true;
    // Topping pieces must hang under this transform, because ClearTopping finds them only as its
    // children.
    drag->parentObj = clearableTopping;
    scatterHinted_ = false;
    HintHand::Due(world(), ChoicePanel(),
                  HintAction::DragTo(PizzaObject(), PizzaObject(), {-1.2f, 0.4f, 0}, {1.2f, -0.4f, 0}));
    if (id >= 0 && static_cast<size_t>(id) < toppings.size()) {
        drag->pizzaToppingTemplate = toppings[static_cast<size_t>(id)];
    } else {
        // With an empty template DropPiece returns before it creates anything, so an unknown id
        // does not go on dropping the previous topping.
        drag->pizzaToppingTemplate.Reset();
        world().log().Write("PizzaToppingScene: no topping " + std::to_string(id));
    }
}

void PizzaToppingScene::ClearTopping() {
    engine::Transform* parent = clearableTopping.Get();
    if (!parent) return;
    auto& children = parent->gameObject()->Children();
    // Goes from the last child to the first, so a removal cannot shift those still to be visited.
    // Three children give i = 2, 1, 0; with none, the test fails at once and the unsigned index is
    // never used.
    for (size_t i = children.size(); i-- > 0;) world().Destroy(children[i].get());
}

void PizzaToppingScene::ToppingComplete() {
    HintHand::Done(world(), ChoicePanel());
    if (auto* drag = toppingDrag.Get()) drag->canTopping = false;
    Show(toppingSelection, false);
    Show(toppingClearBtn, false);
    Show(toppingCompleteBtn, false);
    EnableNextScene();
}

ENGINE_REGISTER_COMPONENT(PizzaToppingScene) {
    t.Field("pizza", &PizzaToppingScene::pizza);
    t.Field("pizzaData", &PizzaToppingScene::pizzaData);
    t.Field("sauceBowl", &PizzaToppingScene::sauceBowl);
    t.Field("sauceSpoon", &PizzaToppingScene::sauceSpoon);
    t.Field("toppingDrag", &PizzaToppingScene::toppingDrag);
    t.Field("chesseObj", &PizzaToppingScene::chesseObj);
    t.Field("clearableTopping", &PizzaToppingScene::clearableTopping);
    t.Field("toppings", &PizzaToppingScene::toppings);
    t.Field("chesseCompleteBtn", &PizzaToppingScene::chesseCompleteBtn);
    t.Field("toppingSelection", &PizzaToppingScene::toppingSelection);
    t.Field("toppingCompleteBtn", &PizzaToppingScene::toppingCompleteBtn);
    t.Field("toppingClearBtn", &PizzaToppingScene::toppingClearBtn);
    t.Operation("SauceComplete", &PizzaToppingScene::SauceComplete);
    t.Operation("CheeseComplete", &PizzaToppingScene::CheeseComplete);
    t.Operation("SelectTopping", &PizzaToppingScene::SelectTopping);
    t.Operation("ClearTopping", &PizzaToppingScene::ClearTopping);
    t.Operation("ToppingComplete", &PizzaToppingScene::ToppingComplete);
}

}  // namespace game
