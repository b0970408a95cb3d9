/*
 * Checks how an orthographic camera maps screen pixels to world units and back, and which camera
 * is picked as the main one. Each test builds its own World, whose input object holds the screen
 * size that the camera reads when asked to convert a point. A table of cases drives the mapping
 * test, going from screen to world, back to screen, and then comparing the visible rectangle. The
 * other tests change sizes, flags and object state between queries and expect the next answer to
 * reflect the change.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

TEST(CameraTest, ScreenPointsMapToTheOrthographicView) {
    struct Case {
        const char* name;
        int screenW, screenH;
        Vec3 cameraPos;
        float size;
        Vec2 screen;
        Vec2 world;
    };
    // 1280x720 at size 5 shows 17.78 x 10 units; y grows up in the world, down on screen.
    const float halfW = 5 * 1280.0f / 720.0f;
    // In the last case half the width is 3 * 800 / 600 = 4 units, so a quarter of the way across
    // is -4 + 8 / 4 = -2 and a quarter of the way down is 3 - 6 / 4 = 1.5.
    const Case cases[] = {
        {"centre", 1280, 720, {0, 0, -10}, 5, {640, 360}, {0, 0}},
        {"top-left corner", 1280, 720, {0, 0, -10}, 5, {0, 0}, {-halfW, 5}},
        {"bottom-right corner", 1280, 720, {0, 0, -10}, 5, {1280, 720}, {halfW, -5}},
        {"portrait aspect", 720, 1280, {0, 0, -10}, 5, {720, 0}, {5 * 720.0f / 1280.0f, 5}},
        {"moved camera", 1280, 720, {2, 3, -10}, 5, {640, 360}, {2, 3}},
        {"moved camera, corner", 1280, 720, {2, 3, -10}, 5, {0, 720}, {2 - halfW, -2}},
        {"zoomed in", 1280, 720, {0, -1.55f, -10}, 2.65f, {640, 0}, {0, -1.55f + 2.65f}},
        {"quarter of the screen", 800, 600, {0, 0, 0}, 3, {200, 150}, {-2, 1.5f}},
    };
    for (const Case& c : cases) {
        World world;
        world.input().SetScreenSize(c.screenW, c.screenH);
        GameObject* go = world.CreateObject("Camera");
        go->transform()->SetPosition(c.cameraPos);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = c.size;
        Vec3 w = cam->ScreenToWorldPoint(c.screen);
        // The result lies on the plane z = 0, not at the camera's own depth, which is why the
        // depth checked below equals the camera's distance from that plane.
        EXPECT_TRUE(NearlyEqual(w, Vec3(c.world.x, c.world.y, 0))) << c.name << ": " << w.x << ", " << w.y;
        Vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f) << c.name;
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f) << c.name;
        EXPECT_NEAR(back.z, -c.cameraPos.z, 1e-4f) << c.name;  // depth in front of the camera
        Rect view = cam->ViewportRect();
        EXPECT_NEAR(view.h, 2 * c.size, 1e-4f) << c.name;
        // The float size comes first in the product, so the division by the integer height keeps
        // its fraction.
        EXPECT_NEAR(view.w, 2 * c.size * c.screenW / c.screenH, 1e-4f) << c.name;
        EXPECT_NEAR(view.Center().x, c.cameraPos.x, 1e-4f) << c.name;
        EXPECT_NEAR(view.Center().y, c.cameraPos.y, 1e-4f) << c.name;
    }
}

TEST(CameraTest, SizeChangesTakeEffectAtOnce) {
    World world;
    auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
    EXPECT_NEAR(cam->ScreenToWorldPoint({640, 0}).y, 5, 1e-4f);
    cam->orthographicSize = 2.5f;
    EXPECT_NEAR(cam->ScreenToWorldPoint({640, 0}).y, 2.5f, 1e-4f);
    // Narrowing the screen leaves the visible height alone and shrinks the width: the left edge
    // moves to -2.5 * 640 / 720, about -2.22.
    world.input().SetScreenSize(640, 720);
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 360}).x, -2.5f * 640 / 720, 1e-4f);
}

TEST(CameraTest, MainIsTheFirstLiveCameraMarkedMain) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    auto* side = world.CreateObject("Side")->AddComponent<Camera>();
    side->isMain = false;
    GameObject* rig = world.CreateObject("Rig");
    auto* off = world.CreateObject("Off", rig->transform())->AddComponent<Camera>();
    auto* main = world.CreateObject("Main")->AddComponent<Camera>();
    // The unmarked Side camera is passed over although it was created first. Off wins over Main,
    // and being a child object does not exclude it.
    EXPECT_EQ(Camera::Main(world), off);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), main);
    // Off is enabled again so that its inactive parent is the one thing left that can rule it out.
    off->SetEnabled(true);
    rig->SetActive(false);
    EXPECT_EQ(Camera::Main(world), main);
}

}  // namespace
