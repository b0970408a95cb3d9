#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

/// The data of one slice, on its slice marker (a child of the vegetable's cut
/// object with a 2D box collider and a 2D rigid body): where the knife goes
/// while it cuts this slice, which part the cut separates and where it moves,
/// and which marker and indicator come next. Positions are local to the
/// knife's or the part's parent.
class VegeCutting_Seq : public engine::Cloneable<VegeCutting_Seq, engine::Behaviour> {
public:
    engine::Vec2 KnifePosStart;
    engine::Vec3 KnifeRotaton;  // Euler degrees
    engine::Vec2 KnifePosDown;
    engine::Vec2 KnifePosUp;
    engine::Vec2 CutPart_Pos;
    engine::Vec2 CutPart2_Pos;
    engine::Ref<engine::GameObject> NextPiece;
    engine::Ref<engine::GameObject> CurrentInd;
    engine::Ref<engine::GameObject> NextInd;
    engine::Ref<engine::GameObject> CutPart;
    engine::Ref<engine::GameObject> CutPart2;
    engine::Ref<engine::GameObject> CutParticles;
    bool Tomato = false;
    bool Chili = false;
    bool Garlic = false;
    bool Onion = false;
    bool HotDog = false;
    bool Mushroom = false;
};

}  // namespace game
