#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Drag.h"
#include "game/dough/ComponentController.h"

namespace game {

/// The sauce panel: lights the stove, tips the garlic into the pan and shakes
/// in the salt. Each action is started by a designer event of the panel (an
/// item of the queue reaching the pan) and ends by asking the queue for the
/// next item.
class Scene2Control : public engine::Cloneable<Scene2Control, engine::Behaviour> {
public:
    /// The flame, faded in when the stove lights.
    engine::Ref<engine::GameObject> burn;
    /// Turns on, then moves aside to `burnEndPos`.
    engine::Ref<engine::GameObject> burner;
    engine::Ref<engine::ParticleSystem> burnerParticle;
    engine::Ref<engine::Transform> burnEndPos;
    /// The pan, shown once the stove burns.
    engine::Ref<engine::GameObject> bowl;
    /// The garlic container; the pieces are its descendants with a 2D rigid body.
    engine::Ref<engine::GameObject> garlic;
    /// Only its world x counts: where the container leaves to.
    engine::Ref<engine::Transform> garlicEP;
    /// Child i is where garlic piece i lands in the pan.
    engine::Ref<engine::Transform> bowlGarlicPos;
    engine::Ref<ComponentController> controller;
    engine::Ref<engine::GameObject> saltObj;
    /// The shakers; a shaker's index is its salt id.
    std::vector<engine::Ref<Drag>> salt;
    /// World x each shaker moves to after its use.
    std::vector<float> saltEP;
    std::vector<engine::Ref<engine::ParticleSystem>> fireParticle;
    /// Shaker uses finished.
    int num = 0;

    void OnStove();
    void Garlic();
    void SaltEnabler();
    /// Names the first shaker not used yet as the action due.
    void AskForShaker();
    void SaltAnim(int saltId);

    void Start() override;

private:
    engine::Sequence StoveSequence();
    engine::Sequence GarlicSequence();
    engine::Sequence SaltAnimation(int saltId);
    void SetShakerColliders(bool enabled);
    void AskForNextItem();

    // Which shakers have begun their use: a shaker counts once however often
    // its use is asked for, so the salt stage cannot end before every shaker
    // has been shaken.
    std::vector<bool> saltUsed_;
    bool saltFinished_ = false;
};

}  // namespace game
