#pragma once
// Shared pieces of the collider and physics tests: a renderer with a fixed
// box and sprite, and a behaviour that writes down the pointer and contact
// hooks it receives.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine::testing {

struct BoxRenderer : Cloneable<BoxRenderer, Renderer> {
    Bounds box;
    std::shared_ptr<Sprite> sprite;
    Bounds WorldBounds() const override { return box; }
    std::shared_ptr<Sprite> OutlineSprite() const override { return sprite; }
};

struct HookLog : Cloneable<HookLog, Behaviour> {
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) {
        if (log) log->push_back(gameObject()->Name() + ":" + what);
    }
    void OnPointerDown() override { Note("down"); }
    void OnPointerDrag() override { Note("drag"); }
    void OnPointerUp() override { Note("up"); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter " + other->gameObject()->Name()); }
};

}  // namespace engine::testing
