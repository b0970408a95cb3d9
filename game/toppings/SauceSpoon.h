#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/ScratchCard.h"
#include "engine/render/Sprite.h"

namespace game {

/// The sauce spoon's pictures: pressed down with sauce while held, resting
/// again half a second after it is let go. Its first press hides the hint.
/// While held it rubs the sauce card (`scratchCard`, when content gives one)
/// with the card's follower, the spoon's bowl.
class SauceSpoon : public engine::Cloneable<SauceSpoon, engine::Behaviour> {
public:
    engine::SpritePtr downSprite;
    engine::SpritePtr upSprite;
    engine::SequenceHandle upWaitHandle;
    engine::Ref<engine::GameObject> handIndication;
    engine::Ref<engine::ScratchCard> scratchCard;

    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    engine::Sequence UpWait();
    void SetSprite(const engine::SpritePtr& sprite);
};

}  // namespace game
