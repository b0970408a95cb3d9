#pragma once
// Small steps the cutting station's scripts take on scene objects. A missing
// object (empty reference, or a child index the content does not have) is
// skipped, so a gap in the content never stops the station's sequences.

#include <string_view>

#include "engine/anim/TweenEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game::station {

inline engine::GameObject* Child(engine::GameObject* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform()->ChildCount()) return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}

inline engine::Transform* T(engine::GameObject* go) { return go ? go->transform() : nullptr; }

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

/// The pointer on the plane z = 0, through the main camera; false without one.
inline bool PointerWorld(engine::World& w, engine::Vec3& out) {
    engine::Camera* camera = engine::Camera::Main(w);
    if (!camera) return false;
    out = camera->ScreenToWorldPoint(w.input().PointerPosition());
    return true;
}

inline void PlayTweens(engine::World& w, std::string_view id) { w.tweens().PlayById(id); }
inline void PauseTweens(engine::World& w, std::string_view id) { w.tweens().PauseById(id); }
inline void RestartTweens(engine::World& w, std::string_view id) { w.tweens().RestartById(id); }

}  // namespace game::station
