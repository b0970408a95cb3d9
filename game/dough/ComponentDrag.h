#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/dough/ComponentItem.h"

namespace game {

/// Picks an ingredient up, carries it with the finger and, released with its
/// pivot over the bowl (the drawn box of `boundObj`'s first renderer), glides
/// it into `boundPos` and hands it on: a pouring item to its OnBoundContol,
/// any other to its ComponentMixer. Released elsewhere it glides back to its
/// ComponentItem's resting place.
class ComponentDrag : public engine::Cloneable<ComponentDrag, engine::Behaviour> {
public:
    bool mouseUpStartPos = true;
    bool isMouseDownRotate = false;
    float roationZ = 0;
    engine::Ref<engine::GameObject> boundObj;
    /// Where it sits while pouring; its object is also the drop marker shown while held.
    engine::Ref<engine::Transform> boundPos;
    bool isComplete = false;
    engine::Vec3 screenPoint;
    engine::Vec3 offset;
    engine::Vec3 startScale{1, 1, 1};
    bool isInBound = false;
    float startRotation = 0;
    engine::Ref<ComponentItem> component;

    void SetLayer(const std::string& layer, int id);

    void Start() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    void HandOver();
    AnimationHelper* Idle() const;
};

}  // namespace game
