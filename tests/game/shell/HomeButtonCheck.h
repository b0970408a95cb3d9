#pragma once
// What lies under the home button that a child could touch there by mistake:
// shared by the layout check of each step and the check over whole played
// pizzas.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game::testing {

// The behaviours that take the pointer on a world object (as TouchTargetTest
// lists them); a collider elsewhere is a drop zone, not something a finger holds.
inline const char* const kPointerTakers[] = {"Drag",       "ComponentDrag",  "ComponentMixer", "DoughClicker",
                                             "Knife_Drag", "PizzaVege_Drag", "ChesseTopping",  "SauceSpoon",
                                             "TapTarget",  "DragFollow"};

// With `live`, only while a press would reach it now: the taker on and a
// collider registered with the physics.
inline bool TakesPointer(const engine::GameObject& go, bool live) {
    for (const auto& c : go.Components())
        for (const char* name : kPointerTakers)
            if (engine::TypeNameOf(typeid(*c)) == name) {
                if (!live) return true;
                auto* taker = dynamic_cast<const engine::Behaviour*>(c.get());
                auto* collider = go.GetComponent<engine::Collider>();
                if (taker && taker->Enabled() && collider && collider->IsRegistered()) return true;
            }
    return false;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
}

inline std::string PathOf(const engine::GameObject& go) {
    std::string path = go.Name();
    for (engine::Transform* t = go.transform()->Parent(); t; t = t->Parent())
        path = t->gameObject()->Name() + "/" + path;
    return path;
}

/// A world object's drawn area on the screen.
inline std::optional<engine::Rect> OnScreen(engine::World& world, engine::GameObject* go) {
    engine::Camera* camera = engine::Camera::Main(world);
    std::optional<engine::Bounds> b = engine::FirstRendererBounds(*go);
    if (!b || !camera) return std::nullopt;
    const engine::Vec2 a = camera->WorldToScreenPoint(b->Min()).xy(), c = camera->WorldToScreenPoint(b->Max()).xy();
    return engine::Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

/// Everything under `home` (the button's screen rectangle) that a finger
/// could take now, or with `resting` that takes a finger at all, and every
/// control that answers a tap or bar a child watches there: by path, with
/// where it lies. What the finger holds now is the child's already.
inline std::map<std::string, std::string> TouchableUnder(engine::World& world, const engine::Rect& home,
                                                         const engine::GameObject* homeButton, bool resting) {
    std::map<std::string, std::string> found;
    const engine::GameObject* held = world.physics().PressedObject();
    world.ForEachObject(
        [&](engine::GameObject* go) {
            if (go == homeButton || !go->ActiveInHierarchy()) return;
            for (engine::Transform* t = go->transform(); held && t; t = t->Parent())
                if (t->gameObject() == held) return;
            std::optional<engine::Rect> r;
            if (auto* control = go->GetComponent<engine::Selectable>()) {
                // A bar is watched even when it takes no finger.
                if (!control->IsInteractable() && !go->GetComponent<engine::Slider>()) return;
                if (go->Name().rfind("Ad", 0) == 0) return;  // the ad kit's own
                if (auto* rt = go->GetComponent<engine::RectTransform>()) r = rt->ScreenRect();
            } else if (TakesPointer(*go, !resting)) {
                r = OnScreen(world, go);
            }
            if (r && r->w > 0 && r->h > 0 && Overlap(*r, home)) found[PathOf(*go)] = Describe(*r);
        },
        false);
    return found;
}

}  // namespace game::testing
