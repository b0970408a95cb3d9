#pragma once
// A parental gate laid out as the content lays it, in a game world, with the
// pointer played one fixed frame at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/ParentalGate.h"
#include "tests/engine/ui/UiControl.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {

/// A gate laid out as the content lays it: a full-screen backdrop, a keypad
/// of nine hold keys each with its "Done" mark, three step marks and a close
/// button, on a 1280x720 canvas.
class GateFixture : public GameFixture {
protected:
    using Vec2 = engine::Vec2;

    void SetUp() override {
        SetFamilies(true);
        world.ui().SetScreenSize(1280, 720);
        world.BeginBuild();
        auto* canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* g = Control("ParentalGate", canvasObject, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        g->AddComponent<engine::Image>();
        gate = g->AddComponent<ParentalGate>();
        for (int d = 1; d <= 9; ++d) {
            int row = (d - 1) / 3, col = (d - 1) % 3;
            engine::GameObject* key = Control("GateKey", g, {(col - 1) * 130.0f, (1 - row) * 130.0f}, {118, 118});
            key->AddComponent<engine::Image>();
            gate->numberButtons.push_back(key->AddComponent<engine::HoldButton>());
            Control("Done", key, {40, -40}, {50, 50})->SetActive(false);
        }
        for (int i = 0; i < 3; ++i) {
            auto* word = Control("Word", g, {-400, 100.0f - 60 * i}, {200, 50})->AddComponent<engine::Text>();
            word->raycastTarget = false;
            gate->questionWords.push_back(word);
            gate->stepMarks.push_back(Control("Mark", g, {-500, 100.0f - 60 * i}, {50, 50}));
        }
        engine::GameObject* close = Control("ParentalGateClose", g, {480, 280}, {100, 100});
        close->AddComponent<engine::Image>();
        engine::Ref<ParentalGate> self = gate;
        close->AddComponent<engine::Button>()->AddClickListener([self] {
            if (self) self->Close();
        });
        closeButton = close;
        g->SetActive(false);
        world.EndBuild();
        Frames(1);
    }

    /// Project settings with families mode on or off and the three links' addresses.
    void SetFamilies(bool on, const std::string& rateUs = "https://store/details?id=") {
        world.SetSettings(TestSettings(on, rateUs));
    }
    engine::GameObject* Control(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size,
                                Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}) {
        return engine::testing::MakeControl(world, parent, name, pos, size, anchorMin, anchorMax);
    }

    /// Holds the gate's answer, key after key.
    void Answer() {
        std::vector<int> a = gate->Answer();
        for (int d : a) Hold(d, 1.05);
    }
    /// Asks the gate, counting how often what it guards runs.
    void Ask() {
        ParentalGate::Guard(world, "the test link", [this] { ++passed; });
        Frames(1);
    }
    Vec2 KeyCentre(int digit) { return *world.ui().RectCenterOnScreen(gate->numberButtons[digit - 1]->gameObject()); }
    void Press(Vec2 p) {
        world.ui().SetPointer(true, p);
        Frames(1);
    }
    void Release(Vec2 p) {
        world.ui().SetPointer(false, p);
        Frames(1);
    }
    void Hold(int digit, double seconds) {
        Vec2 p = KeyCentre(digit);
        Press(p);
        Seconds(seconds);
        Release(p);
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    bool Open() const { return gate->gameObject()->ActiveSelf(); }
    int WrongDigit() const {
        for (int d = 1; d <= 9; ++d)
            if (d != gate->Answer()[0] && d != gate->Answer()[1] && d != gate->Answer()[2]) return d;
        return 0;
    }

    ParentalGate* gate = nullptr;
    engine::GameObject* closeButton = nullptr;
    int passed = 0;
};

}  // namespace game::testing
