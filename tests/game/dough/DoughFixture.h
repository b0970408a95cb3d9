#pragma once
// A dough panel in code: a bowl to drop on, a pouring place, a resting
// place and an off-screen exit, and ingredients made like the content's.

#include <string>

#include "engine/anim/Animation.h"
#include "game/dough/ComponentController.h"
#include "game/dough/ComponentDrag.h"
#include "game/dough/ComponentMixer.h"
#include "game/dough/OnBoundContol.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {

class DoughFixture : public StageFixture {
protected:
    DoughFixture() {
        panel = world.CreateObject("Panel");
        queue = panel->AddComponent<ComponentController>();
        bowl = Box("Bowl", {0, -2, 0}, 4, 2, false, panel->transform());
        pourAt = Point("PourSpot", {1, 0, 0});
        restAt = Point("IngredientSpot", {5, -1, 0});
        outAt = Point("OutSpot", {-12, 0, 0});
    }

    /// An ingredient resting at IngredientSpot (no slide) with its drag and,
    /// for `type` Drag, its pour (no cap, no stream, 1 s tilt, 2 s pour).
    engine::GameObject* Ingredient(const std::string& name, ComponentType type = ComponentType::Drag) {
        engine::GameObject* go = Box(name, restAt->Position(), 1, 1.5f, true, panel->transform());
        go->SetActive(false);
        auto* item = go->AddComponent<ComponentItem>();
        item->startFromOutOfScene = false;
        item->sceneP = restAt;
        item->componentType = type;
        item->startAnimation = go->AddComponent<AnimationHelper>();
        auto* drag = go->AddComponent<ComponentDrag>();
        drag->boundObj = bowl;
        drag->boundPos = pourAt;
        if (type == ComponentType::Drag) {
            auto* pour = go->AddComponent<OnBoundContol>();
            pour->controller = queue;
            pour->rotationValueZ = 90;
            pour->duration = 1;
            pour->easeType = engine::Ease::Linear;
            pour->scaleTime = 2;
            pour->sceneOutPos = outAt;
            pour->clip = Clip("pour", 3);
        }
        queue->components.push_back(item);
        return go;
    }
    /// Shows the queue's first item and lets its set-up run.
    void Open() { Frames(2); }
    /// Drags `go` from where it is onto the bowl and lets go.
    void DropOnBowl(engine::GameObject* go) {
        Press(go->transform()->Position());
        MoveTo({0, -1.5f, 0});
        MoveTo({0, -2, 0});
        Release();
    }

    engine::GameObject* panel = nullptr;
    ComponentController* queue = nullptr;
    engine::GameObject* bowl = nullptr;
    engine::Transform* pourAt = nullptr;
    engine::Transform* restAt = nullptr;
    engine::Transform* outAt = nullptr;
};

}  // namespace game::testing
