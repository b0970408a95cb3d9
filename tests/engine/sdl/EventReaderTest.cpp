/*
 * Feeds made-up SDL finger, mouse, window and quit events through a real SDL queue and checks what
 * a world makes of them. Each test pushes events, then runs a frame in which the reader drains the
 * queue into the world before the world steps. Results are read from the world's input state, its
 * focus and log, or a shared list that pointer handlers on collider objects append to.
 */
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SdlEventReader.h"

using namespace engine;

namespace {

// Appends "name:event" to a list it doesn't own. The pointer must be set before the first pointer
// event, since the handlers use it unchecked; Target does this.
struct PointerLog : Cloneable<PointerLog, Behaviour> {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown() override { log->push_back(gameObject()->Name() + ":down"); }
    void OnPointerDrag() override { log->push_back(gameObject()->Name() + ":drag"); }
    void OnPointerUp() override { log->push_back(gameObject()->Name() + ":up"); }
};

// 1280 x 720 at orthographic size 5: 72 pixels per unit, the origin at (640, 360).
class EventReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // SDL's queue is shared by the whole process, so events left there by earlier code would
        // otherwise be read in this test's first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        world.input().SetScreenSize(1280, 720);
        world.CreateObject("Camera")->AddComponent<Camera>();
        reader.SetMapping({1, 1}, 1280, 720);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    GameObject* Target(const std::string& name, Vec3 at) {
        GameObject* go = world.CreateObject(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>()->size = {1, 1};
        go->AddComponent<PointerLog>()->log = &log;
        return go;
    }
    // Takes pixels but stores fractions of the window, as SDL reports touches: (784, 288) becomes
    // (0.6125, 0.4).
    static void Finger(Uint32 type, SDL_FingerID id, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = screen.x / 1280;
        e.tfinger.y = screen.y / 720;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, Sint32 x, Sint32 y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x, e.motion.y = y;
            // Motion events carry a mask of the held buttons, whereas button events name a single
            // button by its index.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    /// Reads the queued events and runs one frame.
    bool Frame() {
        // Pumping comes first so that the step handles this frame's events and not the previous
        // frame's.
        const bool running = reader.Pump(world);
        world.Step(1.0 / 60);
        return running;
    }

    World world;
    SdlEventReader reader;
    std::vector<std::string> log;
};

TEST_F(EventReaderTest, FingersReachTheHandlersOfTheObjectUnderThem) {
    Target("Dough", {2, 1, 0});  // screen (784, 288)
    Target("Bowl", {-2, 1, 0});
    Finger(SDL_FINGERDOWN, 77, {784, 288});
    Frame();
    Finger(SDL_FINGERMOTION, 77, {700, 300});
    Frame();
    // The finger has left Dough and lifts over Bowl, whose box spans x 460 to 532 and y 252 to
    // 324. The drag and release still go to Dough, where the press began.
    Finger(SDL_FINGERUP, 77, {500, 300});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Dough:down", "Dough:drag", "Dough:up"}));
    EXPECT_EQ(world.input().PointerPosition(), Vec2(500, 300));

    // A press that misses every collider reaches nobody.
    log.clear();
    Finger(SDL_FINGERDOWN, 78, {100, 650});
    Finger(SDL_FINGERUP, 78, {100, 650});
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventReaderTest, MouseEventsMadeUpFromTouchesAreDropped) {
    Target("Dough", {2, 1, 0});
    Mouse(SDL_MOUSEBUTTONDOWN, 784, 288, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 790, 290, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_FALSE(world.input().GetPointer());
    EXPECT_TRUE(log.empty());

    // A real mouse counts.
    Mouse(SDL_MOUSEBUTTONDOWN, 784, 288);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 784, 288);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Dough:down", "Dough:up"}));
}

TEST_F(EventReaderTest, PositionsArriveInDrawablePixels) {
    // A high-DPI window: 640 x 360 window coordinates over 1280 x 720 pixels.
    reader.SetMapping({2, 2}, 1280, 720);
    Mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
    Frame();
    EXPECT_EQ(world.input().PointerPosition(), Vec2(640, 360));
    // Releasing the mouse first leaves the finger as the only pointer down when the touches are
    // counted.
    Mouse(SDL_MOUSEBUTTONUP, 320, 180);
    Frame();
    // Touch positions are fractions of the window, whatever its scale.
    Finger(SDL_FINGERDOWN, 5, {1280 * 0.25f, 720 * 0.5f});
    Frame();
    EXPECT_EQ(world.input().PointerPosition(), Vec2(320, 360));
    EXPECT_EQ(world.input().TouchCount(), 1);
    EXPECT_EQ(world.input().GetTouch(0).fingerId, 0);  // SDL's finger ids become small ones
}

TEST_F(EventReaderTest, FocusAndQuitComeFromTheWindow) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(world.HasFocus());
    // The event can be changed and pushed again because SDL copies it into the queue.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_TRUE(world.HasFocus());
    EXPECT_TRUE(world.log().Contains("#focus lost"));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(reader.QuitRequested());
}

}  // namespace
