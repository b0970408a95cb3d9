/*
 * Runs the bowl's part of the pour as one coroutine: the surface rises on Y, and 0.3 s later the
 * jug's scaleUp and scaleDown pictures change over the jug's own scaleTime. Without a jug it ends
 * after the rise.
 */
#include "game/dough/DoughMakingScene.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Registry.h"

namespace game {

namespace tw = engine::Tweens;

void DoughMakingScene::WaterAnimaiton() { StartSequence(Water()); }

engine::Sequence DoughMakingScene::Water() {
    if (engine::Transform* water = waterLayer.Get()) tw::ScaleY(water, 1, 0.3f);
    co_await engine::Wait(0.3);
    OnBoundContol* jug = WaterJug.Get();
    if (!jug) co_return;
    const float time = jug->scaleTime;
    for (auto& r : jug->scaleUp)
        if (auto* s = r.Get()) tw::Scale(s->transform(), {1, 1, 1}, time).SetEase(engine::Ease::Linear);
    // Shrinks on all three axes, where Pour in OnBoundContol flattens this list on Y alone.
    for (auto& r : jug->scaleDown)
        if (auto* s = r.Get()) tw::Scale(s->transform(), {0, 0, 0}, time).SetEase(engine::Ease::Linear);
    co_await engine::Wait(time);
}

ENGINE_REGISTER_COMPONENT(DoughMakingScene) {
    t.Field("WaterJug", &DoughMakingScene::WaterJug);
    t.Field("waterLayer", &DoughMakingScene::waterLayer);
    t.Operation("WaterAnimaiton", &DoughMakingScene::WaterAnimaiton);
}

}  // namespace game
