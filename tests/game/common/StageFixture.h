#pragma once
// GameFixture plus what the drag and tap steps need: a main camera at
// (0, 0, -10) of size 5 on the 1280 x 720 screen, a mouse that works in world
// units, and drawn boxes to press and to drop on.

#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {

/// A made-up sprite of w x h world units around its centre.
inline engine::SpritePtr BoxSprite(float w, float h, const std::string& name = "box") {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = static_cast<int>(w * 100);
    s->height = static_cast<int>(h * 100);
    return s;
}

class StageFixture : public GameFixture {
protected:
    StageFixture() {
        sound = MakeSoundManager(world);
        sound->objAppear = Clip("objAppear", 0.5);
        sound->objDisappear = Clip("objDisappear", 0.5);
        engine::GameObject* go = world.CreateObject("Main Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
    }

    engine::Vec2 Screen(engine::Vec3 w) const { return camera->WorldToScreenPoint(w).xy(); }
    void Press(engine::Vec3 w) {
        world.input().MouseDown(Screen(w));
        Frames(1);
    }
    void MoveTo(engine::Vec3 w) {
        world.input().MouseMove(Screen(w));
        Frames(1);
    }
    void Release() {
        world.input().MouseUp(world.input().PointerPosition());
        Frames(1);
    }
    void Tap(engine::Vec3 w) {
        Press(w);
        Release();
    }

    /// A drawn box of w x h units at `pos`; with `pressable` it also takes presses.
    engine::GameObject* Box(const std::string& name, engine::Vec3 pos, float w, float h, bool pressable = false,
                            engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateObject(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SpriteRenderer>()->sprite = BoxSprite(w, h, name);
        if (pressable) go->AddComponent<engine::BoxCollider2D>();
        return go;
    }
    engine::Transform* Point(const std::string& name, engine::Vec3 pos) {
        engine::GameObject* go = world.CreateObject(name);
        go->transform()->SetPosition(pos);
        return go->transform();
    }

    SoundManager* sound = nullptr;
    engine::Camera* camera = nullptr;
};

/// Both vectors alike within `eps` on every axis.
inline ::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

}  // namespace game::testing
