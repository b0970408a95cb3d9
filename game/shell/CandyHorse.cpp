/*
 * Chains four tweens on the object: move to local x -200, flip the x scale to -1.1, move to 200,
 * flip back to 1.1. Each finished leg starts the next, and after leg 3, (3 + 1) % 4 gives 0 again.
 */
#include "game/shell/CandyHorse.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Registry.h"

namespace game {

void CandyHorse::Start() { Leg(0); }

void CandyHorse::Leg(int step) {
    engine::Tween t;
    switch (step) {
        case 0: t = engine::Tweens::MoveLocalX(transform(), -200, 6); break;
        case 1: t = engine::Tweens::ScaleX(transform(), -1.1f, 0.5f); break;
        case 2: t = engine::Tweens::MoveLocalX(transform(), 200, 6); break;
        default: t = engine::Tweens::ScaleX(transform(), 1.1f, 0.5f); break;
    }
    // The tween dies with this object, and so does the chain.
    engine::Ref<CandyHorse> self = this;
    t.SetEase(engine::Ease::Linear).OnComplete([self, step] {
        if (self) self->Leg((step + 1) % 4);
    });
}

ENGINE_REGISTER_COMPONENT(CandyHorse) {}

}  // namespace game
