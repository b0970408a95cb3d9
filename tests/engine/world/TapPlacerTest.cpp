// A finger that only taps does what a drag does: tap an object, tap where it
// goes, and the object's own drag script sees a press on it, a glide, and a
// release on the spot; drags and taps that mean something else pass as they are.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TapToPlace.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/TapPlacer.h"
#include "tests/engine/ui/UiControl.h"

using namespace engine;

namespace {

// Follows the pointer while pressed, as the game's drag scripts do, and
// writes down the pointer edges it gets.
struct Follow : Cloneable<Follow, Behaviour> {
    std::vector<std::string>* log = nullptr;
    Vec3 offset;
    Vec3 Pointer() {
        Camera* c = Camera::Main(world());
        Vec3 p = c->ScreenToWorldPoint(world().input().PointerPosition());
        p.z = 0;
        return p;
    }
    void OnPointerDown() override {
        offset = transform()->Position() - Pointer();
        log->push_back("down");
    }
    void OnPointerDrag() override {
        transform()->SetPosition(Pointer() + offset);
        if (log->empty() || log->back() != "drag") log->push_back("drag");
    }
    void OnPointerUp() override { log->push_back("up"); }
};

struct Stage {
    World world;
    Camera* camera;
    std::vector<std::string> log;
    GameObject* tool;

    Stage(bool strokes = false) {
        GameObject* cam = world.CreateObject("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        tool = world.CreateObject("Tool");
        tool->transform()->SetPosition({-3, 0, 0});
        tool->AddComponent<BoxCollider2D>()->size = {1.2f, 1.2f};
        tool->AddComponent<Follow>()->log = &log;
        tool->AddComponent<TapToPlace>()->strokes = strokes;
        world.Step(1.0 / 60);
    }
    Vec2 Screen(Vec2 w) const { return camera->WorldToScreenPoint(w).xy(); }
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) world.Step(1.0 / 60);
    }
    void Tap(Vec2 w) {
        world.input().MouseDown(Screen(w));
        world.Step(1.0 / 60);
        world.input().MouseUp(Screen(w));
        world.Step(1.0 / 60);
    }
    void Drag(Vec2 a, Vec2 b) {
        world.input().MouseDown(Screen(a));
        world.Step(1.0 / 60);
        for (int i = 1; i <= 10; ++i) {
            world.input().MouseMove(Screen(a + (b - a) * (i / 10.0f)));
            world.Step(1.0 / 60);
        }
        world.input().MouseUp(Screen(b));
        world.Step(1.0 / 60);
    }
    Vec3 ToolAt() const { return tool->transform()->Position(); }
    bool Logged(const std::string& text) { return world.log().Contains(text); }
};

TEST(TapPlacerTest, TapThenTapCarriesThePivotToTheSpotAsADrag) {
    Stage s;
    s.Tap({-3.3f, 0.2f});  // off the pivot: it is still the pivot that lands
    EXPECT_EQ(s.world.tapPlacer().Taken(), s.tool);
    EXPECT_EQ(s.log, (std::vector<std::string>{"down", "up"})) << "the taking tap reaches the game as it is";
    s.log.clear();
    s.Tap({2, 1.5f});
    EXPECT_TRUE(s.log.empty()) << "the aiming tap is kept from the game";
    s.Frames(0.2);
    EXPECT_GT(s.ToolAt().x, -3) << "gliding";
    EXPECT_LT(s.ToolAt().x, 2);
    s.Frames(0.4);
    EXPECT_EQ(s.log, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_NEAR(s.ToolAt().x, 2, 1e-3);
    EXPECT_NEAR(s.ToolAt().y, 1.5f, 1e-3);
    EXPECT_EQ(s.world.tapPlacer().Taken(), nullptr);
    EXPECT_TRUE(s.Logged("Tap placed Tool"));
}

TEST(TapPlacerTest, DragsAndStrayPressesStayWhatTheyAre) {
    struct Case {
        const char* what;
        bool takeFirst;
        bool dragAway;  // the second gesture drags instead of tapping
        Vec3 toolEnds;
        const char* logged;
    };
    const Case cases[] = {
        // An ordinary drag of the tool: the script carries it, nothing is taken.
        {"drag", false, false, {1, 1, 0}, nullptr},
        // Taken, then a drag on empty ground: nothing moves, the tool is let go.
        {"drag elsewhere", true, true, {-3, 0, 0}, "Tap let go of Tool (dragged elsewhere)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        if (c.takeFirst) {
            s.Tap({-3, 0});
            ASSERT_EQ(s.world.tapPlacer().Taken(), s.tool);
            s.log.clear();
            s.Drag({2, -2}, {3, 1});
            EXPECT_TRUE(s.log.empty());
        } else {
            s.Drag({-3, 0}, {1, 1});
            EXPECT_EQ(s.log, (std::vector<std::string>{"down", "drag", "up"}));
        }
        s.Frames(0.6);
        EXPECT_EQ(s.world.tapPlacer().Taken(), nullptr);
        EXPECT_NEAR(s.ToolAt().x, c.toolEnds.x, 1e-3);
        EXPECT_NEAR(s.ToolAt().y, c.toolEnds.y, 1e-3);
        if (c.logged) {
            EXPECT_TRUE(s.Logged(c.logged));
        }
    }
}

// A stroking tool stays taken: every tap lands it there and rubs it around.
TEST(TapPlacerTest, StrokingToolsStayTakenForEveryTap) {
    Stage s(true);
    s.Tap({-3, 0});
    for (Vec2 spot : {Vec2{1, 1}, Vec2{2, -1}}) {
        s.log.clear();
        s.Tap(spot);
        s.Frames(1.0);
        EXPECT_EQ(s.log, (std::vector<std::string>{"down", "drag", "up"}));
        // The rub ends back over the spot, within a frame of its circle.
        EXPECT_NEAR(s.ToolAt().x, spot.x, 0.2);
        EXPECT_NEAR(s.ToolAt().y, spot.y, 0.2);
        EXPECT_EQ(s.world.tapPlacer().Taken(), s.tool);
    }
    // Switched off (its drag is over), it is let go and taps pass as they are.
    s.tool->GetComponent<TapToPlace>()->SetEnabled(false);
    s.log.clear();
    s.Tap({0, 0});
    EXPECT_EQ(s.world.tapPlacer().Taken(), nullptr);
    EXPECT_TRUE(s.log.empty()) << "a tap on empty ground presses nothing";
}

}  // namespace

// A button drawn over a placeable object has the tap: the object stays where
// it is and is not taken, so the next tap does not carry it off.
TEST(TapPlacerTest, ATapOnAControlOverTheObjectIsTheControls) {
    Stage s;
    GameObject* canvas = s.world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    const Vec2 toolOnScreen = s.Screen({-3, 0});
    GameObject* button =
        engine::testing::MakeControl(s.world, canvas, "Finish", {toolOnScreen.x - 640, 360 - toolOnScreen.y},
                                     {200, 200}, {0.5f, 0.5f}, {0.5f, 0.5f});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->AddClickListener([&clicks] { ++clicks; });
    s.world.Step(1.0 / 60);
    ASSERT_EQ(s.world.ui().RaycastTop(toolOnScreen) != nullptr, true) << "the button lies over the tool";
    // As the program feeds a press: to the input and to the controls.
    auto tapBoth = [&s](Vec2 w) {
        for (bool down : {true, false}) {
            if (down) s.world.input().MouseDown(s.Screen(w));
            else s.world.input().MouseUp(s.Screen(w));
            s.world.ui().SetPointer(down, s.Screen(w));
            s.world.Step(1.0 / 60);
        }
    };
    tapBoth({-3, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.world.tapPlacer().Taken(), nullptr);
    EXPECT_FALSE(s.Logged("Tap took Tool"));
    tapBoth({2, 1.5f});
    s.Frames(0.6);
    EXPECT_NEAR(s.ToolAt().x, -3, 1e-3) << "the next tap carries nothing";
}
