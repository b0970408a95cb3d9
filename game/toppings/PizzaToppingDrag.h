#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/PolygonCollider2D.h"

namespace game {

/// Scatters cheese, and later the chosen topping, where the finger moves
/// over the pizza: one piece at a time, spaced in time and distance, each
/// falling into place inside the outline of the sauce.
///
/// Cheese mode (`changeLayerId` false) runs only while the grater is held and
/// drops pieces up and to the left of the finger, under the grater's face;
/// topping mode drops them under the finger and draws each choice above the
/// pieces placed before it (`layerId`).
class PizzaToppingDrag : public engine::Cloneable<PizzaToppingDrag, engine::Behaviour> {
public:
    engine::Ref<engine::GameObject> pizzaToppingTemplate;
    float instantiateInterval = 0.1f;
    float positionThreshold = 0.1f;
    float lastInstantiateTime = 0;
    bool isDragging = false;
    engine::Ref<engine::PolygonCollider2D> boundaryCollider;
    engine::Vec2 lastPosition;
    engine::Ref<engine::Transform> parentObj;
    bool changeLayerId = false;
    int layerId = 0;
    engine::Ref<engine::GameObject> handIndication;
    bool canTopping = false;
    engine::Ref<engine::AudioSource> source;

    /// Where cheese falls from the finger while the grater is held.
    static constexpr engine::Vec2 kCheeseOffset{-1, 1};

    /// Whether a piece of the current template dropped at `point` lies wholly
    /// on the sauce: its pivot and a ring around it at the piece's radius.
    bool Fits(engine::Vec2 point) const;
    /// Copies the template at `point` and lets it fall into place.
    void DropPiece(engine::Vec2 point);

    void Start() override;
    void Update() override;

private:
    engine::Sequence SetUp();
    float PieceRadius() const;
};

}  // namespace game
