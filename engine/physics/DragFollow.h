#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/DesignerEvent.h"

namespace engine {

/// Lets the pointer pick its object up and carry it: the object keeps the
/// offset at which it was grabbed. Needs a collider to receive the pointer.
class DragFollow final : public Cloneable<DragFollow, Behaviour> {
public:
    DesignerEvent onPick;
    DesignerEvent onDrop;

    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    bool PointerWorld(Vec3& out) const;
    Vec3 grabOffset_;
};

}  // namespace engine
