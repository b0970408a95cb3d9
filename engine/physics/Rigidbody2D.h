#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Marks its object (and its children's colliders) as a body, which is what
/// lets trigger contacts fire. There is no solver: bodies never move by
/// themselves whatever their type or gravity; scripts and tweens move them.
class Rigidbody2D final : public Cloneable<Rigidbody2D> {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    /// Off: the body and its colliders report no contacts.
    bool simulated = true;
};

}  // namespace engine
