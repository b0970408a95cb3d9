/*
 * Exposes the body's settings to scene content by name.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/scene/Registry.h"

namespace engine {

template <>
struct EnumNames<RigidbodyType2D> {
    // Same order as the enumerators: Kinematic, value 1, is names[1].
    static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};

ENGINE_REGISTER_COMPONENT(Rigidbody2D) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("simulated", &Rigidbody2D::simulated);
}

}  // namespace engine
