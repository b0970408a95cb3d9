#pragma once
// What every drag script of the game does alike: find the pointer in the
// world, test whether a dragged pivot is over its target, and lift a dragged
// object (with its children) into another sorting layer.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
class World;
}  // namespace engine

namespace game {

/// The pointer's world point at depth 0 through the main camera; false without one.
bool PointerWorld(engine::World& world, engine::Vec3& out);

/// Whether `pivot` lies strictly inside the world box of `target`'s first
/// renderer on x and y. A pivot on the box's edge is outside; a target
/// that draws nothing is never hit.
bool IsOverTarget(const engine::GameObject& target, engine::Vec3 pivot);

/// Puts every active sprite renderer of `object` and its children into
/// `layer`; with id >= 0 the first of them (the object's own) also gets that order.
void SetSortingLayer(engine::GameObject& object, const std::string& layer, int id);

/// The world box of every picture `object` and its children show (enabled,
/// with a sprite, not clear); false when they show none. `first` gets the
/// one drawn first (lowest layer, then order).
bool DrawnBox(const engine::GameObject& object, engine::Bounds& box, const engine::SpriteRenderer** first = nullptr);

/// Makes the pointer track one finger only, as every drag script wants.
void UseSinglePointer(engine::World& world);

/// The grab offset at a press: where the object is less where the pointer is
/// (zero without a main camera).
engine::Vec3 GrabOffset(const engine::Transform& object);

/// A drag frame: moves `object` (keeping its depth) to the pointer plus
/// `offset`, then tests its pivot against `target`.
enum class DragOver { NoTarget, Outside, Inside, NoPointer };
DragOver FollowPointer(engine::Transform& object, engine::Vec3 offset, const engine::GameObject* target);

}  // namespace game
