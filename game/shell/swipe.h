#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace game {

/// Makes the theme menu's scroll view a snapping carousel: it glides to the
/// nearest card when let go, grows the card in the middle, glides to a tapped
/// card, and wraps around at the ends. The cards are this object's children.
class swipe : public engine::Cloneable<swipe, engine::Behaviour> {
public:
    /// The scroll view's scrollbar; its value (0 to 1) is the carousel position.
    engine::Ref<engine::GameObject> scrollbar;
    float scroll_pos = 0;
    std::vector<float> pos;
    bool runIt = false;
    float time = 0;
    int btnNumber = 0;
    /// Heard when another card comes to the middle.
    engine::AudioClipPtr snapClip;

    /// Bound to each card's button, with that button.
    void WhichBtnClicked(engine::GameObject* btn);
    /// The arrows beside the carousel: glide to the next card (1) or the one
    /// before (-1), wrapping at the ends, for a finger that cannot swipe.
    void StepCards(int direction);
    void Movement(float distance);
    void HandleInfiniteScroll();

    void Start() override;
    void Update() override;

private:
    /// Index of the card whose snap range strictly holds `v`, or -1.
    int CardHolding(float v) const;
    float Value() const;
    void SetValue(float v);
    float lastValue_ = 0;  // the value after the last frame's wrap test
    int lastHeld_ = -2;    // the card in the middle last frame (-2: none seen yet)
};

}  // namespace game
