#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/DesignerEvent.h"

namespace engine {

/// A button for a world object: a press on one of the object's colliders
/// followed by a release over them invokes `onTap`, as a screen button's
/// click does. Scripts that place things where the player taps ask
/// IsTapTargetAt first, so tapping a tool does not also count as a tap on
/// the picture under it.
class TapTarget final : public Cloneable<TapTarget, Behaviour> {
public:
    /// Taps are ignored while false.
    bool interactable = true;
    /// After its first tap the target stops taking taps (a tool that must
    /// start its action once).
    bool once = false;
    DesignerEvent onTap;

    void SetInteractable(bool value) { interactable = value; }

    /// Whether the press at this world point lands on an interactable tap target.
    static bool IsTapTargetAt(World& world, Vec2 point);

    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    bool PointerOverMe() const;
    bool pressed_ = false;
};

}  // namespace engine
