#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

/// The tap target over the dough on the board. Every n taps (n = the number
/// of stage pictures) the dough takes the next picture; after n x n taps it
/// is kneaded and the shape panel comes 0.7 s later. A hint hand shows after
/// 2 s without a tap.
class DoughClicker : public engine::Cloneable<DoughClicker, engine::Behaviour> {
public:
    engine::Ref<engine::SpriteRenderer> dough;
    std::vector<engine::SpritePtr> doughSprites;
    engine::Ref<engine::GameObject> handInd;
    int counter = 0;
    engine::SequenceHandle hintSequence;
    bool isComplete = false;
    engine::AudioClipPtr clip;

    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    engine::Sequence HandIndiation();
    engine::Sequence Wait();
};

}  // namespace game
