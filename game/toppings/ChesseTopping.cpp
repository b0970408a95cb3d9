/*
 * Turns a press on the grater into a switch: canTopping is on only between press and release,
 * which lets PizzaToppingDrag::Update scatter, and the tweens sharing kShakeId play and pause with
 * it.
 */
#include "game/toppings/ChesseTopping.h"

#include "engine/anim/TweenEngine.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/toppings/PizzaToppingDrag.h"

namespace game {

void ChesseTopping::OnPointerDown() {
    PizzaToppingDrag* t = topping.Get();
    if (!t) return;
    t->canTopping = true;
    world().tweens().PlayById(kShakeId);
    if (auto* hand = t->handIndication.Get()) hand->SetActive(false);
}

void ChesseTopping::OnPointerUp() {
    if (auto* t = topping.Get()) t->canTopping = false;
    world().tweens().PauseById(kShakeId);
}

ENGINE_REGISTER_COMPONENT(ChesseTopping) { t.Field("topping", &ChesseTopping::topping); }

}  // namespace game
