#pragma once
// The topping panel as content builds it, small: a board with the pizza, its
// sauce card and sauce layer (a 4 x 4 unit square, or the shape of the test's
// choosing), the spoon, the bowl, the grater, the scatter tool with a cheese
// template and two topping templates, the buttons; a camera showing 17.8 x 10
// units, and a pointer driven in world units.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScratchCard.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Drag.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/shell/GameController.h"
#include "game/toppings/PizzaToppingDrag.h"
#include "game/toppings/PizzaToppingScene.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {

/// A made-up picture of w x h units (100 pixels a unit); its outline is its box.
inline engine::SpritePtr Picture(const std::string& name, float w, float h) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = static_cast<int>(w * 100);
    s->height = static_cast<int>(h * 100);
    return s;
}

class ToppingFixture : public GameFixture {
protected:
    static constexpr engine::Vec2 kBoard{-2, 0};

    /// Builds the panel for `shape` and runs its first frame.
    /// Drop sounds shorter than a frame, so each drop is heard (a sound still
    /// playing is not started again).
    void Build(int shape = 0) {
        MakeSoundManager(world);
        SoundManager::instance->chesseTopping = Clip("chesseTopping", 0.01);
        SoundManager::instance->otherTopping = Clip("otherTopping", 0.01);
        world.BeginBuild();
        auto* cam = world.CreateObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;
        gc = world.CreateObject("GameController")->AddComponent<GameController>();
        for (int i = 0; i < 4; ++i) gc->voiceOvers.push_back(Clip("vo" + std::to_string(i)));

        // The dough step's panel, passed already: only its chosen shape is read.
        auto* doughObj = world.CreateObject("KneadPanel");
        doughObj->SetActive(false);
        auto* dough = doughObj->AddComponent<DoughCuttingScene>();
        dough->pizzaShape = shape;
        DoughCuttingScene::instance = dough;

        panel = world.CreateObject("ToppingPanel");
        scene = panel->AddComponent<PizzaToppingScene>();
        board = Child("PizzaBoard", panel, kBoard);
        auto* wood = board->AddComponent<engine::SpriteRenderer>();
        pizzaObj = Child("Pizza", board);
        auto* base = pizzaObj->AddComponent<engine::SpriteRenderer>();
        auto* cardObj = Child("SauceCard", pizzaObj);
        card = cardObj->AddComponent<engine::ScratchCard>();
        card->mode = engine::ScratchMode::Restore;
        sauceObj = Child("Sauce", pizzaObj);
        sauce = sauceObj->AddComponent<engine::SpriteRenderer>();
        sauce->color.a = 0;
        mask = sauceObj->AddComponent<engine::SpriteMask>();
        cheese = Child("Cheese", pizzaObj);
        toppingsParent = Child("Toppings", pizzaObj);
        scene->pizza = {wood, base, card, sauce};
        for (const char* s : {"circle", "square", "heart"}) {
            scene->pizzaData.woodData.push_back(Picture(std::string("wood_") + s, 5, 5));
            scene->pizzaData.pizzaData.push_back(Picture(std::string("base_") + s, 4.5f, 4.5f));
            scene->pizzaData.pizzaSauceData.push_back(Picture(std::string("sauce_") + s, 4, 4));
        }

        bowl = Child("SauceBowl", panel, {5.7f, -2.9f});
        home = Child("SpoonHome", panel, {5.7f, -0.4f});
        spoonObj = Child("SauceSpoon", panel, {5.7f, -0.4f});
        spoonObj->AddComponent<engine::SpriteRenderer>();
        spoonObj->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        spoon = spoonObj->AddComponent<Drag>();
        spoon->mouseUpStartPos = false;
        spoon->scenePos = home->transform();
        scene->sauceBowl = bowl;
        scene->sauceSpoon = spoon;

        grater = Child("Grater", panel, {14.5f, 0});
        scene->chesseObj = grater;

        auto* dragObj = Child("ToppingDrag", panel);
        drag = dragObj->AddComponent<PizzaToppingDrag>();
        hand = Child("PizzaHint", panel);
        hand->SetActive(true);
        drag->handIndication = hand;
        cheesePiece = Template("CheesePiece", 0.2f, 10);
        drag->pizzaToppingTemplate = cheesePiece;
        drag->parentObj = cheese->transform();
        drag->instantiateInterval = 0.1f;
        drag->positionThreshold = 0.1f;
        scene->toppingDrag = drag;
        scene->clearableTopping = toppingsParent->transform();
        scene->toppings = {Template("Topping0", 0.5f, 22), Template("Topping1", 0.5f, 22)};

        for (auto* name : {"CheeseDoneButton", "ToppingSelection", "ToppingsDoneButton", "ClearButton"}) {
            auto* go = Child(name, panel);
            go->SetActive(false);
            buttons[name] = go;
        }
        scene->chesseCompleteBtn = buttons["CheeseDoneButton"];
        scene->toppingSelection = buttons["ToppingSelection"];
        scene->toppingCompleteBtn = buttons["ToppingsDoneButton"];
        scene->toppingClearBtn = buttons["ClearButton"];
        world.EndBuild();
        Frames(1);  // set-ups: the step dresses the pizza, the tool finds the outline at the frame's end
    }

    engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vec2 at = {}) {
        auto* go = world.CreateObject(name, parent->transform());
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        return go;
    }
    /// An inactive piece template of `size` units drawn at `order`.
    engine::GameObject* Template(const std::string& name, float size, int order) {
        auto* go = Child(name, panel);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = Picture(name, size, size);
        sr->sortingOrder = order;
        go->SetActive(false);
        return go;
    }

    // --- the pointer, in world units (the camera maps 72 pixels to a unit)
    static engine::Vec2 Screen(engine::Vec2 w) { return {640 + w.x * 72, 360 - w.y * 72}; }
    void Press(engine::Vec2 w) {
        world.input().MouseDown(Screen(w));
        Frames(1);
    }
    void MoveTo(engine::Vec2 w) {
        world.input().MouseMove(Screen(w));
        Frames(1);
    }
    void Release() {
        world.input().MouseUp(world.input().PointerPosition());
        Frames(1);
    }
    /// Moves the held pointer from `a` to `b` in `frames` equal steps, one a frame.
    void Sweep(engine::Vec2 a, engine::Vec2 b, int frames) {
        for (int i = 1; i <= frames; ++i) MoveTo(a + (b - a) * (static_cast<float>(i) / frames));
    }

    size_t Pieces(engine::GameObject* parent) const { return parent->Children().size(); }
    engine::GameObject* Piece(engine::GameObject* parent, size_t i) const { return parent->Children()[i].get(); }

    GameController* gc = nullptr;
    PizzaToppingScene* scene = nullptr;
    PizzaToppingDrag* drag = nullptr;
    Drag* spoon = nullptr;
    engine::ScratchCard* card = nullptr;
    engine::SpriteRenderer* sauce = nullptr;
    engine::SpriteMask* mask = nullptr;
    engine::GameObject *panel = nullptr, *board = nullptr, *pizzaObj = nullptr, *sauceObj = nullptr, *cheese = nullptr,
                       *toppingsParent = nullptr, *bowl = nullptr, *home = nullptr, *spoonObj = nullptr,
                       *grater = nullptr, *hand = nullptr, *cheesePiece = nullptr;
    std::map<std::string, engine::GameObject*> buttons;
};

}  // namespace game::testing
