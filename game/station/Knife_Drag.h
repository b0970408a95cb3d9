#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/station/ActionEvent.h"

namespace game {

/// The knife in the child's hand: it follows the finger, lowered while held,
/// and goes back to its place beside the board, raised, when the finger lets go.
class Knife_Drag : public engine::Cloneable<Knife_Drag, engine::Behaviour>, public DragActionEvents {
public:
    /// Where a released knife goes, in world units.
    static constexpr engine::Vec3 kRestPlace{6.62f, 1.21f, 0};

    void Start() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

    /// Shows the knife lowered ("Cooking/Pizza/DownKnife") or raised ("Cooking/Pizza/UpKnife").
    static void SetKnifeSprite(engine::GameObject* knife, bool lowered);

private:
    engine::Vec3 screenPoint;
    engine::Vec3 offset;
    engine::Vec3 pos;
    bool flag = true;
    // A handler given back while the finger is still down (after a slice) has
    // seen no press; it takes its grip at its first drag, so the knife does
    // not jump under the finger.
    bool gripped_ = false;
};

}  // namespace game
