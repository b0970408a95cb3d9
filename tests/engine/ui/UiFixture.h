#pragma once
// A canvas at 1280x720 (one canvas unit per pixel) and helpers that build
// controls and play the pointer one fixed frame at a time.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiControl.h"

namespace engine::testing {

inline void ExpectRect(Rect actual, Rect expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3) << what;
}

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
    }

    UiSystem& ui() { return world.ui(); }
    void Frame() { world.Step(1.0 / 60); }

    /// A control anchored at its parent's centre (or the given anchors).
    GameObject* Control(const char* name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
                        Vec2 anchorMax = {0.5f, 0.5f}) {
        return MakeControl(world, parent ? parent : root, name, position, size, anchorMin, anchorMax);
    }
    Image* Picture(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
        return Control(name, parent, position, size)->AddComponent<Image>();
    }
    /// A button with an image, counting its clicks.
    Button* MakeButton(const char* name, GameObject* parent, Vec2 position, Vec2 size, int* clicks) {
        GameObject* go = Control(name, parent, position, size);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->AddClickListener([clicks] { ++*clicks; });
        return b;
    }

    Vec2 Centre(const GameObject* go) { return ui().RectCenterOnScreen(go).value(); }
    Vec2 Centre(const Component* c) { return Centre(c->gameObject()); }

    void Down(Vec2 p) {
        ui().SetPointer(true, p);
        Frame();
    }
    /// With the pointer held.
    void Move(Vec2 p) { Down(p); }
    /// Also a move with the pointer up.
    void Up(Vec2 p) {
        ui().SetPointer(false, p);
        Frame();
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    /// Presses at `from`, moves to `to` in `steps` frames, keeps the pointer down.
    void DragTo(Vec2 from, Vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    }

    World world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
