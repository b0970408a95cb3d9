/*
 * Brings an ingredient on stage and then asks for its drop. SetUp() either leaves the item in
 * place or moves it to `startP`, waits and slides it to its rest; both ways end with the idle
 * animation and the drop hint. The hint takes its target from whichever drag script the object
 * carries.
 */
#include "game/dough/ComponentItem.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Registry.h"
#include "game/common/Drag.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/dough/ComponentDrag.h"

namespace game {

void ComponentItem::Start() { StartSequence(SetUp()); }

void ComponentItem::AskForDrop() {
    engine::GameObject* target = nullptr;
    // ComponentDrag has priority: if it is there but has no `boundObj`, the other script is not
    // tried and no hint is given.
    if (auto* drag = gameObject()->GetComponent<ComponentDrag>()) target = drag->boundObj.Get();
    else if (auto* tool = gameObject()->GetComponent<Drag>()) target = tool->boundObj.Get();
    if (!target) return;
    HintAction drop = HintAction::DragTo(gameObject(), target);
    drop.voice = clip;  // the item says its name again with the hand
    HintHand::Due(world(), gameObject(), std::move(drop));
}

void ComponentItem::PlayIdle() {
    if (auto* idle = startAnimation.Get()) idle->PlayAnimation();
}

engine::Sequence ComponentItem::SetUp() {
    // An item already in place does not speak here; its clip only travels with the hint.
    if (!startFromOutOfScene) {
        PlayIdle();
        AskForDrop();
        co_return;
    }
    if (auto* from = startP.Get()) transform()->SetPosition(from->Position());
    co_await engine::Wait(0.5);
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::objAppear, false);
    // Without `sceneP` the rest is the current position, which is `startP` if that was set. The
    // move then covers no distance, but its completion still starts the idle animation, the hint
    // and the voice.
    engine::Vec3 rest = sceneP ? sceneP->Position() : transform()->Position();
    engine::Tweens::Move(transform(), rest, movementDuration).SetEase(easeType).OnComplete([this] {
        // Both wait for the arrival, so the hint does not ask for a drag while the item is still
        // sliding in.
        PlayIdle();
        AskForDrop();
        // A tool with no name to say leaves the voice channel alone: giving it
        // no clip would cut off the step's voice-over.
        if (clip) PlaySfx(&SoundBoard::voiceOverS, clip, false);
    });
}

ENGINE_REGISTER_COMPONENT(ComponentItem) {
    t.Field("startFromOutOfScene", &ComponentItem::startFromOutOfScene);
    t.Field("startP", &ComponentItem::startP);
    t.Field("sceneP", &ComponentItem::sceneP);
    t.Field("movementDuration", &ComponentItem::movementDuration);
    t.Field("easeType", &ComponentItem::easeType);
    t.Field("haveStartAnimation", &ComponentItem::haveStartAnimation);
    t.Field("startAnimation", &ComponentItem::startAnimation);
    t.Field("componentType", &ComponentItem::componentType);
    t.Field("boundEvent", &ComponentItem::boundEvent);
    t.Field("clip", &ComponentItem::clip);
}

}  // namespace game
