#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/station/ActionEvent.h"

namespace game {

class PizzaVeges_Cut;
enum class Vege;

/// Carries a whole vegetable from its bowl onto the board, or a vegetable's
/// cut pieces from the board into their bowl, with one finger. It knows the
/// object it sits on by name. The drop happens during the drag, the moment
/// the object's pivot is inside its target; the handler then removes itself
/// and the object's box collider and starts the station's next sequence.
/// Released short of the target, the object glides back to where it was
/// pressed with the game's soft boing; held, it casts the scene's shadow.
class PizzaVege_Drag : public engine::Cloneable<PizzaVege_Drag, engine::Behaviour>, public DragActionEvents {
public:
    static inline engine::Vec3 ObjMov_Vege;

    void Start() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

    /// Whether `curPosition` lies strictly inside the drawn area of the first
    /// renderer on `boundObj`, on x and y; an edge is outside, and so is
    /// everything for an object that draws nothing.
    static bool CheckBound(engine::Vec3 curPosition, const engine::GameObject* boundObj);
    /// The fixed drop rectangles of the second line (world units, exclusive).
    static bool InHotDogBoardRect(engine::Vec3 p);
    static bool InHotDogBowlRect(engine::Vec3 p);

private:
    engine::Vec3 offset;
    engine::Vec3 pos;
    bool dropped_ = false;

    bool ReachedTarget(PizzaVeges_Cut& station, Vege v, bool pieces, engine::Vec3 p) const;
};

}  // namespace game
