#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

/// Base of every press target. A collider takes part in pointer dispatch and
/// contacts while it is enabled and its object is active: it joins the
/// world's Physics2D on enable and leaves on disable (also on destroy, which
/// disables first), so the physics list never holds a dead collider.
class Collider : public Behaviour {
public:
    /// Whether a press at this world point hits the shape: a ray through the
    /// point along the camera's view (+z).
    virtual bool HitsPointer(Vec2 world) const = 0;
    /// World z of the shape; nearer the camera (smaller) is in front.
    virtual float Depth() const = 0;
    /// Registered with Physics2D (enabled, active and not destroyed).
    bool IsRegistered() const { return registered_; }

protected:
    Collider() = default;
    Collider(const Collider& o) : Behaviour(o) {}

    void OnEnable() override;
    void OnDisable() override;
    /// The sprite drawn by the object's first renderer, if any: what a fresh
    /// collider fits its shape to.
    std::shared_ptr<Sprite> RendererSprite() const;

private:
    friend class Physics2D;
    bool registered_ = false;
};

}  // namespace engine
