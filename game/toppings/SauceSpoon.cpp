/*
 * Ties the spoon's picture and the card's rubbing to the finger. Rubbing stops at the release
 * itself, while the picture changes back through a delayed sequence whose handle is kept in
 * upWaitHandle.
 */
#include "game/toppings/SauceSpoon.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace game {

void SauceSpoon::Start() {
    if (auto* hand = handIndication.Get()) hand->SetActive(true);
}

void SauceSpoon::OnPointerDown() {
    // A new press within half a second of the release has to stop the pending wait, or the resting
    // picture would appear while the spoon is held.
    if (upWaitHandle.IsValid()) StopSequence(upWaitHandle);
    upWaitHandle = {};
    SetSprite(downSprite);
    if (auto* hand = handIndication.Get()) hand->SetActive(false);
    if (auto* card = scratchCard.Get()) card->SetRubbing(true);
}

void SauceSpoon::OnPointerUp() {
    if (auto* card = scratchCard.Get()) card->SetRubbing(false);
    upWaitHandle = StartSequence(UpWait());
}

engine::Sequence SauceSpoon::UpWait() {
    co_await engine::Wait(0.5);
    SetSprite(upSprite);
    // The wait is over, so the next press finds no sequence to stop.
    upWaitHandle = {};
}

void SauceSpoon::SetSprite(const engine::SpritePtr& sprite) {
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(sprite);
}

ENGINE_REGISTER_COMPONENT(SauceSpoon) {
    t.Field("downSprite", &SauceSpoon::downSprite);
    t.Field("upSprite", &SauceSpoon::upSprite);
    t.Field("handIndication", &SauceSpoon::handIndication);
    t.Field("scratchCard", &SauceSpoon::scratchCard);
}

}  // namespace game
