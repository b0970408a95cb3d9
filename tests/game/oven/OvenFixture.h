/*
 * Builds a whole oven step without loading content and gives tests the moves and taps to play it.
 * Build() wires the objects together while the panel sleeps, and SetUp() wakes it, which starts
 * the scene's own timed sequence. Tests then call DropIntoOven() or BakeAndServe(), or send real
 * presses, and let time run. The world owns what the pointers refer to, and the scene destroys
 * some of it on the way, such as the pizza's collider and its drag.
 */
#pragma once
// An oven panel built in code like the content's: the topping step's board
// with the pizza (base, baked layers, sauce boundary, drag, animation), the
// oven with its door, knob and humming tween, the spots, the box and its lid,
// the cutter and the two cut lines, the bite template and the eating
// controls, a sequencer holding the finish button, and the main camera.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/TweenComponent.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/TapTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/common/Drag.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/oven/LineDrawer.h"
#include "game/oven/OvenScene.h"
#include "game/shell/GameController.h"
#include "game/toppings/PizzaToppingScene.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {

/// A picture of `size` units with a closed outline (local units around the pivot).
inline engine::SpritePtr OutlineSprite(const std::string& name, float size, std::vector<engine::Vec2> outline) {
    // Units become pixels at 100 to one, and the outline goes in as a single path.
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = s->height = static_cast<int>(size * 100);
    s->SetOutline({std::move(outline)});
    return s;
}

/// A round pizza picture: a 48-sided polygon of radius r.
inline engine::SpritePtr RoundSprite(const std::string& name, float r) {
    // The corners lie on the circle and the sides slightly inside it. For r = 1.8 the middle of a
    // side is at 1.8 * cos(3.75 degrees), about 1.796, so tests of the edge need a small
    // tolerance.
    std::vector<engine::Vec2> ring;
    for (int i = 0; i < 48; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / 48;
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return OutlineSprite(name, 2 * r, ring);
}

// No outline is set here, unlike the two above: 5 by 5 units simply give 500 by 500 pixels.
inline engine::SpritePtr BoxSprite(const std::string& name, float w, float h) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = static_cast<int>(w * 100);
    s->height = static_cast<int>(h * 100);
    return s;
}

class OvenFixture : public GameFixture {
protected:
    // Index into the four-picture lists below. It is not 0, so a scene that ignored the choice and
    // took the first picture would fail.
    static constexpr int kShape = 2;

    // Set before anything is built, so the tweens begun when SetUp() wakes the panel already use
    // it. A test that needs even speed asks for a linear ease itself.
    OvenFixture() { world.tweens().SetDefaultEase(engine::Ease::OutQuad); }

    void SetUp() override {
        Build();
        panel->SetActive(true);  // the sequencer shows the oven panel
        Frames(1);               // its set-up frame: the panel's start sequence begins
    }

    // A null picture is allowed: the spots and the baked layers start without one and the scene
    // fills them in.
    engine::SpriteRenderer* Sprite(engine::GameObject* go, engine::SpritePtr s, int order = 0) {
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::move(s);
        r->sortingOrder = order;
        return r;
    }
    /// `at` is local to the parent.
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr, engine::Vec3 at = {}) {
        // Without a parent the object is a root, and the local position is then also its world
        // position.
        engine::GameObject* go = world.CreateObject(name, parent ? parent->transform() : nullptr);
        go->transform()->SetLocalPosition(at);
        return go;
    }

    void Build() {
        world.BeginBuild();
        sound = MakeSoundManager(world);
        sound->ovenDoorOpen = Clip("ovenDoorOpen", 0.6);
        sound->ovenDoorClose = Clip("ovenDoorClose", 0.6);
        sound->pizzaPlacingOven = Clip("pizzaPlacingOven", 0.5);
        sound->pizzaPlacingBox = Clip("pizzaPlacingBox", 0.4);
        sound->pizzaBoxZoom = Clip("pizzaBoxZoom", 0.6);
        sound->pizzaCutting = Clip("pizzaCutting", 0.8);
        sound->loopS->loop = true;

        camera = Make("Main Camera", nullptr, {0, 0, -10})->AddComponent<engine::Camera>();

        // The shape comes from the dough step, the pictures from the topping step.
        auto* dough = Make("KneadPanel")->AddComponent<DoughCuttingScene>();
        dough->gameObject()->SetActive(false);
        // The shape and both scene instances must be in place before the panel wakes, because the
        // oven scene takes its number and the base picture for its spots right at its start.
        dough->pizzaShape = kShape;
        DoughCuttingScene::instance = dough;

        // The topping step's script has done its part long before: it is
        // only read here, so its object stays asleep.
        engine::GameObject* toppingPanel = Make("ToppingStep");
        toppingPanel->SetActive(false);
        board = Make("Board", nullptr, {0, -1.5f, 0});
        Sprite(board, BoxSprite("board", 5, 5), 1);
        pizza = Make("Pizza", board);
        Sprite(pizza, RoundSprite("base", 1.8f), 5);
        // Off at first, so the pizza cannot be picked up until the scene switches the collider on,
        // about 0.3 s after the panel starts.
        pizza->AddComponent<engine::PolygonCollider2D>()->SetEnabled(false);
        pizzaAnimation = pizza->AddComponent<engine::Animation>();
        // Must not play by itself, or a test could not tell that serving started it.
        pizzaAnimation->playAutomatically = false;
        engine::AnimationClip wiggle;
        wiggle.name = "Wiggle";
        wiggle.length = 0.5f;
        pizzaAnimation->clips.push_back(wiggle);
        sauce = Make("Sauce", pizza);
        sauceRenderer = Sprite(sauce, RoundSprite("sauce", 1.5f), 6);
        // The boundary left over from the topping step. The scene has to remove it, and the panel
        // start test checks that it does.
        sauce->AddComponent<engine::PolygonCollider2D>();
        baked = Sprite(Make("Baked", pizza), nullptr, 5);
        // Both baked layers begin invisible. The bake fades them in as the raw picture fades out,
        // so the raw and baked alphas add up to 1 from the start.
        baked->color.a = 0;
        bakedTop = Sprite(Make("BakedTop", pizza), nullptr, 60);
        bakedTop->color.a = 0;

        auto* topping = toppingPanel->AddComponent<PizzaToppingScene>();
        topping->pizza.pizzaSauce = sauceRenderer;
        // Four pictures, named by index, so kShape has to pick "base2".
        for (int i = 0; i < 4; ++i)
            topping->pizzaData.pizzaData.push_back(RoundSprite("base" + std::to_string(i), 1.8f));
        PizzaToppingScene::instance = topping;

        panel = Make("OvenPanel");
        // Asleep for the rest of Build(). OvenScene is added to it near the end and must find its
        // fields filled when it first runs.
        panel->SetActive(false);
        oven = Make("Oven", panel, {-14, 0, 0});
        Sprite(oven, BoxSprite("oven", 4.6f, 4.6f), 2);
        // A pulse between scale 1 and 1.03, a quarter of a second each way, without end. Since it
        // neither starts nor stops by itself, the scene must do both.
        hum = oven->AddComponent<engine::TweenComponent>();
        hum->targetProperty = engine::TweenProperty::LocalScale;
        hum->to = {1.03f, 1.03f, 1};
        hum->duration = 0.25f;
        hum->loops = -1;
        hum->loopType = engine::LoopType::Yoyo;
        hum->autoPlay = false;
        door = Make("Door", oven, {0, -1.8f, 0});
        doorSprite = Sprite(door, BoxSprite("door", 4, 3.6f), 8);
        knob = Make("Knob", oven, {1.8f, 2, 0});
        Sprite(knob, BoxSprite("knob", 0.6f, 0.6f), 9);
        ovenSpot = Make("OvenSpot", oven, {0, 0, 0});
        Sprite(ovenSpot, nullptr, 3);
        // Hidden, yet its transform still serves as the place where the dropped pizza comes to
        // rest.
        ovenSpot->SetActive(false);
        particles = Make("Steam", oven)->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;

        woodPos = Make("WoodPos", panel, {3.6f, 0, 0});
        // The board takes over the scale of this place as well as its position, which is why tests
        // expect 0.7 once it has been moved under the panel.
        woodPos->transform()->SetLocalScale({0.7f, 0.7f, 1});
        servingSpot = Make("ServingSpot", panel, {3.11f, -2.55f, 0});
        Sprite(servingSpot, nullptr, 3);
        servingSpot->SetActive(false);

        box = Make("Box", panel, {0, -2, 0});
        Sprite(box, BoxSprite("box", 4.4f, 4.2f), 2);
        lid = Sprite(Make("Lid", box, {0, 0.1f, 0}), BoxSprite("lidOpen", 4.4f, 1.6f), 1);
        box->SetActive(false);

        cutter = Make("PizzaCutter", panel, {8, -1, 0});
        Sprite(cutter, BoxSprite("cutter", 1, 2), 130);
        cutter->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
        // Marks the cutter as something to press: while it is interactable, a tap on it leaves no
        // bite.
        cutterTap = cutter->AddComponent<engine::TapTarget>();
        cutter->SetActive(false);
        // Both drawers follow the same cutter. Their objects sleep, so a line records nothing
        // until the scene wakes it for its own cut.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* go = Make(i == 0 ? "CutLine0" : "CutLine1", panel);
            lines.push_back(go->AddComponent<engine::LineRenderer>());
            auto* drawer = go->AddComponent<LineDrawer>();
            drawer->referenceObject = cutter->transform();
            // The object is handed over, not its collider, because that collider is destroyed and
            // replaced between the bake and the slicing.
            drawer->polygonCollider = pizza;
            drawers.push_back(drawer);
            go->SetActive(false);
        }

        bites = Make("Bites", panel);
        biteTemplate = Make("Bite", panel);
        Sprite(biteTemplate, BoxSprite("bite", 1.2f, 1.2f), 110);
        // The template stays hidden. Bites are counted as children of the object above, so the
        // template, which sits beside it, is never counted.
        biteTemplate->SetActive(false);

        ui = Make("OvenUi");
        ui->AddComponent<engine::Canvas>();
        boxButton = world.CreateObject("BoxButton", ui->transform());
        auto* rect = boxButton->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {200, 200};
        rect->SetAnchoredPosition({500, -200});
        boxButton->AddComponent<engine::Image>();
        boxButton->AddComponent<engine::Button>();
        // Hidden until eating begins, so their appearance marks that moment for the tests.
        ui->SetActive(false);

        engine::GameObject* hud = Make("GameController");
        gc = hud->AddComponent<GameController>();
        gc->voiceOvers = {Clip("vo_bake"), Clip("vo_box")};
        completeBtn = Make("completeBtn");
        completeBtn->SetActive(false);
        gc->completeBtn = completeBtn;

        // The first goal is the oven; seven seconds into the bake the scene aims the same
        // component at the serving spot. No listener is added here, so a test that really drags
        // must bind the bake itself.
        drag = pizza->AddComponent<Drag>();
        drag->boundObj = oven;
        drag->boundPos = ovenSpot->transform();
        drag->scenePos = board->transform();

        os = panel->AddComponent<OvenScene>();
        os->pizzaWood = board;
        os->oven = oven;
        os->ovenDoor = door;
        os->ovenButton = knob;
        os->pizza = pizza;
        os->pizzaParticle = particles;
        os->pizzaWoodPos = woodPos->transform();
        os->pizzaBox = box;
        os->pizzaSP = ovenSpot->transform();
        os->pizzaBound = servingSpot->transform();
        os->pizzaCutter = cutter;
        os->pizzaBaked = baked;
        os->pizzaBakedTopLayer = bakedTop;
        // These lists run parallel to the topping step's base pictures: one index picks the raw,
        // baked and top picture of a shape.
        for (int i = 0; i < 4; ++i) {
            os->pizzaBakedSpirtes.push_back(RoundSprite("baked" + std::to_string(i), 1.8f));
            os->pizzaBakedTopSprites.push_back(RoundSprite("bakedTop" + std::to_string(i), 1.8f));
        }
        for (auto* d : drawers) os->pizzaCutLines.push_back(d);
        os->pizzaBoxClose = lid;
        // A different picture from the open lid's, so a test can tell from the sprite whether the
        // box is closed.
        os->pizzaBoxCloseSprite = BoxSprite("lidClosed", 4.6f, 4.4f);
        os->depthMask = biteTemplate;
        os->clearableParent = bites;
        os->ovenUi = ui;
        world.EndBuild();
    }

    /// What the drag tool does when the pizza is put into the oven: the
    /// collider goes, the drag is complete, and its event runs BakePizza.
    void DropIntoOven() {
        // A null check, since a pizza that was dropped before has no collider until the scene
        // gives it a new one.
        if (auto* c = pizza->GetComponent<engine::Collider2D>()) world.Destroy(c);
        drag->isComplete = true;
        os->BakePizza();
    }

    /// Baked and served: the baked pizza put on its spot, 2 s of serving.
    void BakeAndServe() {
        // The panel's start needs about 1.3 s to bring in the board and the oven. Dropping sooner
        // would start the bake while they still move.
        Seconds(1.3);
        DropIntoOven();
        // Past the 7 s at which the pizza can be taken again and up to the 8.2 s at which it
        // leaves the oven.
        Seconds(8.2);
        if (auto* c = pizza->GetComponent<engine::Collider2D>()) world.Destroy(c);
        drag->isComplete = true;
        // Invoked through the event this time: by now the scene has put its own serving listener
        // there. Calling BakePizza here would test the wrong step.
        drag->onComplete.Invoke();
        Seconds(2);
    }

    engine::Vec2 ScreenOf(engine::Vec3 worldPoint) { return camera->WorldToScreenPoint(worldPoint).xy(); }

    void MouseTap(engine::Vec2 screen) {
        // The world's input and the controls are told of the same press, as a real one reaches
        // both. The frame between down and up lets each be seen on its own.
        world.input().MouseDown(screen);
        world.ui().SetPointer(true, screen);
        Frames(1);
        world.input().MouseUp(screen);
        world.ui().SetPointer(false, screen);
        Frames(1);
    }
    void TouchTap(engine::Vec2 screen) {
        // Goes through finger 0 instead of the mouse, with the same report to the controls, so
        // both kinds of press can be compared.
        world.input().TouchBegan(0, screen);
        world.ui().SetPointer(true, screen);
        Frames(1);
        world.input().TouchEnded(0, screen);
        world.ui().SetPointer(false, screen);
        Frames(1);
    }
    int Bites() const { return bites->transform()->ChildCount(); }
    float X(engine::GameObject* go) const { return go->transform()->Position().x; }

    SoundManager* sound = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject *panel = nullptr, *board = nullptr, *pizza = nullptr, *sauce = nullptr, *oven = nullptr,
                       *door = nullptr, *knob = nullptr, *ovenSpot = nullptr, *woodPos = nullptr,
                       *servingSpot = nullptr, *box = nullptr, *cutter = nullptr, *bites = nullptr,
                       *biteTemplate = nullptr, *ui = nullptr, *boxButton = nullptr, *completeBtn = nullptr;
    engine::SpriteRenderer *sauceRenderer = nullptr, *baked = nullptr, *bakedTop = nullptr, *doorSprite = nullptr,
                           *lid = nullptr;
    engine::Animation* pizzaAnimation = nullptr;
    engine::TweenComponent* hum = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::TapTarget* cutterTap = nullptr;
    std::vector<engine::LineRenderer*> lines;
    std::vector<LineDrawer*> drawers;
    // Gone once the pizza has been served, so this pointer must not be used after BakeAndServe().
    Drag* drag = nullptr;
    GameController* gc = nullptr;
    OvenScene* os = nullptr;
};

}  // namespace game::testing
