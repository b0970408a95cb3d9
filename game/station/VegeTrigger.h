#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider2D.h"

namespace game {

class VegeCutting_Seq;

/// On the knife: when the knife touches the slice marker that is due, it takes
/// the knife out of the child's hand, cuts that slice, counts it on the
/// station, and hands the knife back with the next marker armed, or, after the
/// vegetable's last slice, clears the board and tells the station.
class VegeTrigger : public engine::Cloneable<VegeTrigger, engine::Behaviour> {
public:
    /// How many slices each vegetable has; the station is told when the count is reached.
    static int FinalCount(int vege);

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Sequence Wait_fun(engine::Ref<engine::Collider2D> collision);
    engine::Sequence CutSlice_fun(engine::Ref<engine::Collider2D> collision);
    engine::Sequence FinalCut(int vege, engine::Ref<engine::Collider2D> collision);
    void LiftKnife(const VegeCutting_Seq& d);
};

}  // namespace game
