#include "game/oven/OvenScene.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace game {

void OvenScene::Awake() { instance = this; }

void OvenScene::ClearEating() {
    engine::GameObject* parent = clearableParent.Get();
    if (!parent) return;
    auto& children = parent->Children();
    for (size_t i = children.size(); i-- > 0;) world().Destroy(children[i].get());
}

ENGINE_REGISTER_COMPONENT(OvenScene) {
    t.Field("clearableParent", &OvenScene::clearableParent);
    t.Operation("ClearEating", &OvenScene::ClearEating);
}

}  // namespace game
