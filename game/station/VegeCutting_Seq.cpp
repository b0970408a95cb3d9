/*
 * Registers the slice marker's data under the name of each member, odd spellings included, so
 * content can fill in what the knife reads during a cut.
 */
#include "game/station/VegeCutting_Seq.h"

#include "engine/scene/Registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VegeCutting_Seq) {
    using C = VegeCutting_Seq;
    t.Field("KnifePosStart", &C::KnifePosStart);
    t.Field("KnifeRotaton", &C::KnifeRotaton);
    t.Field("KnifePosDown", &C::KnifePosDown);
    t.Field("KnifePosUp", &C::KnifePosUp);
    t.Field("CutPart_Pos", &C::CutPart_Pos);
    t.Field("CutPart2_Pos", &C::CutPart2_Pos);
    t.Field("NextPiece", &C::NextPiece);
    t.Field("CurrentInd", &C::CurrentInd);
    t.Field("NextInd", &C::NextInd);
    t.Field("CutPart", &C::CutPart);
    t.Field("CutPart2", &C::CutPart2);
    t.Field("CutParticles", &C::CutParticles);
    // The first flag found set decides which of the station's counters the slice raises; a marker
    // with none still parts its slice but is not counted.
    t.Field("Tomato", &C::Tomato);
    t.Field("Chili", &C::Chili);
    t.Field("Garlic", &C::Garlic);
    t.Field("Onion", &C::Onion);
    t.Field("HotDog", &C::HotDog);
    t.Field("Mushroom", &C::Mushroom);
}

}  // namespace game
