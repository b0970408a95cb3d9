#pragma once

#include <string>

#include "engine/anim/TweenComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/DesignerEvent.h"

namespace game {

/// Lets the player pick a tool up (a shaker, the spoon, the shape cutter, the
/// pizza) and put it on its target. Released with its pivot inside the drawn
/// box of `boundObj`'s first renderer, it snaps to `boundPos` and invokes
/// `onComplete`; released elsewhere it glides back to `scenePos`.
///
/// Owning steps read and set the fields below: to use the drag again after a
/// drop they set `isComplete` and `isInBound` to false, give the object a new
/// 2D collider (a drop removes it), and may point it at a new target.
class Drag : public engine::Cloneable<Drag, engine::Behaviour> {
public:
    bool mouseUpStartPos = true;
    bool isMouseDownRotate = false;
    float roationZ = 0;
    engine::Ref<engine::GameObject> boundObj;
    engine::Ref<engine::Transform> boundPos;
    bool isComplete = false;
    /// Added to the grab offset: the object hangs this far from the finger.
    engine::Vec3 inputGap;
    engine::Vec3 screenPoint;
    engine::Vec3 offset;
    engine::Vec3 startScale{1, 1, 1};
    float startRotation = 0;
    bool isInBound = false;
    engine::Ref<engine::Transform> scenePos;
    engine::DesignerEvent onComplete;
    engine::Ref<engine::TweenComponent> anim;
    engine::AudioClipPtr downClip;
    engine::AudioClipPtr boundClip;
    engine::AudioClipPtr boundLoopClip;
    engine::Ref<engine::AudioSource> source;

    /// Sorting layer for the object and its children; id >= 0 also sets the order of the first.
    void SetLayer(const std::string& layer, int id);

    void Start() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    void PutOnTarget();
    void LetGo();
    void Play(const engine::AudioClipPtr& clip);
};

}  // namespace game
