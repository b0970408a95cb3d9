#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

/// The soft shadow under the thing a finger holds, one per scene: content
/// gives its object a SpriteRenderer with the shadow picture. While held it
/// lies a little below and to the right of what it follows, as big as what
/// that draws and just under it in its sorting layer, so the thing looks
/// lifted off the table; let go, it fades away over `settleSeconds`.
class HeldShadow : public engine::Cloneable<HeldShadow, engine::Behaviour> {
public:
    /// Seconds the shadow takes to come and to go.
    float settleSeconds = 0.15f;
    /// How far it lies from what it follows, as a share of that's height.
    engine::Vec3 drop{0.07f, -0.11f, 0};

    /// The scene's shadow, if it has one.
    static HeldShadow* Of(engine::World& world);
    /// Shows the shadow under `object` (nothing in a scene without one).
    static void Under(engine::World& world, engine::GameObject& object);
    /// The shadow under `object`, if any, settles away.
    static void Away(engine::World& world, const engine::GameObject& object);

    engine::GameObject* Following() const { return target_.Get(); }
    /// 0 (gone) to 1 (fully under a held thing).
    float Strength() const { return strength_; }

    void Awake() override;
    void Update() override;

private:
    /// Lays the shadow under the target's pictures; false when it draws none.
    bool Place();

    engine::Ref<engine::GameObject> target_;
    bool held_ = false;
    float strength_ = 0;
    float alpha_ = 1;  // the picture's own alpha, kept from content
};

}  // namespace game
