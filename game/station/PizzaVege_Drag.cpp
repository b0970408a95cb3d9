/*
 * Turns the dragging of one object into progress at the cutting station. The object's name selects
 * a vegetable and whether it is whole or in pieces, and the same three handlers serve both cases.
 * The press stores the grip and shows the target, and each drag moves the object and tests whether
 * it has arrived. The first hit sets dropped_, removes the handler and calls the station's OnBoard
 * or OnBowl; a release before that undoes the press and sends the object back to pos.
 */
#include "game/station/PizzaVege_Drag.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/common/TouchAnswer.h"
#include "game/station/PizzaVeges_Cut.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// Positions are local to the group. There are six slots because the hot dog has six pieces; a
// group of four fills the first four, and count keeps PlaceChildren off the rest.
struct Layout {
    std::array<engine::Vec2, 6> held, rest;
    int count;
};

// Where the pieces of each group lie while the finger holds them and where
// they rest when it lets go.
const Layout& LayoutOf(Vege v) {
    // The row is found by the integer value of v, so the rows must keep the order VegeName lists:
    // row 4, the one with six pieces, is the hot dog's.
    static const Layout layouts[] = {
        {{{{0.86f, -0.36f}, {0.03f, 0.69f}, {-0.26f, -1.08f}, {-1.1f, 0.04f}}},
         {{{1.26f, -0.1244907f}, {0.24f, 0.16f}, {-0.67f, 0.07f}, {-1.53f, 0.42f}}},
         4},
        {{{{1.07f, -0.35f}, {0.07f, 0.68f}, {-0.06f, -1.05f}, {-1.03f, 0.1f}}},
         {{{1.17f, 0.19f}, {0.72f, -0.45f}, {-0.16f, -0.73f}, {-1.1f, -0.91f}}},
         4},
        {{{{1.59f, -0.3f}, {0.96f, 0.42f}, {0.88f, -0.69f}, {0.23f, 0.06f}}},
         {{{1.78f, 0.25f}, {1.01f, -0.03f}, {0.21f, -0.16f}, {-0.56f, -0.27f}}},
         4},
        {{{{1.212f, 0.02f}, {0.4000001f, 0.6f}, {0.751f, -0.549f}, {-0.007f, -0.017f}}},
         {{{1.221f, 0.006f}, {0.441f, -0.391f}, {-0.349f, -0.627f}, {-1.149f, -0.454f}}},
         4},
        {{{{2.51f, 0.45f}, {1.67f, 1.09f}, {2.02f, -0.1800001f}, {1.15f, 0.55f}, {1.25f, -0.8000001f}, {0.38f, 0.01f}}},
         {{{2.6f, 0.61f}, {2.405f, -0.125f}, {1.553f, -0.482f}, {0.42f, -0.75f}, {-0.42f, -0.58f}, {-1.23f, -0.18f}}},
         6},
        {{{{1.97f, 0.65f}, {2.01f, -0.42f}, {0.4f, 0.57f}, {0.4999999f, -0.5900001f}}},
         {{{2.01f, 0.18f}, {1.04f, 0.41f}, {0.21f, 0.61f}, {-0.87f, 0.68f}}},
         4},
    };
    return layouts[static_cast<int>(v)];
}

void PlaceChildren(GameObject* group, const std::array<engine::Vec2, 6>& at, int count) {
    for (int i = 0; i < count; ++i)
        if (auto* c = Child(group, i)) c->transform()->SetLocalPosition({at[i].x, at[i].y, 0});
}

/// The vegetable an object name stands for, and whether it names its pieces.
struct Rule {
    Vege vege;
    bool pieces;
};

// The match is exact, so "Tomato" does not also catch "PieceTomato_Obj". An unlisted name gives
// nullopt, and the handlers then move the object without any of the station's steps; renaming an
// object therefore means changing this table too.
std::optional<Rule> RuleOf(std::string_view name) {
    static constexpr std::pair<std::string_view, Rule> rules[] = {
        {"Tomato", {Vege::Tomato, false}},         {"Onion", {Vege::Onion, false}},
        {"Chilli", {Vege::Chilli, false}},         {"Garlic", {Vege::Garlic, false}},
        {"HotDog", {Vege::HotDog, false}},         {"Mushroom", {Vege::Mushroom, false}},
        {"PieceTomato_Obj", {Vege::Tomato, true}}, {"PieceOnion_Obj", {Vege::Onion, true}},
        {"PieceChilli_Obj", {Vege::Chilli, true}}, {"PieceGarlic_Obj", {Vege::Garlic, true}},
        {"PieceHotDog_Obj", {Vege::HotDog, true}}, {"PieceMushroom_Obj", {Vege::Mushroom, true}},
    };
    for (auto& [n, r] : rules)
        if (n == name) return r;
    return std::nullopt;
}

// The hand's child index and its tween id go together (2 with "IndHand3", 3 with "IndHand4") and
// must agree with the CutOkStep table, which decides the hand shown for the pieces.
int HandOf(Vege v) { return v == Vege::Onion ? 3 : 2; }
const char* HandIdOf(Vege v) { return v == Vege::Onion ? "IndHand4" : "IndHand3"; }

void SetOrder(GameObject* go, int order) {
    if (auto* sprite = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->sortingOrder = order;
}

}  // namespace

bool PizzaVege_Drag::CheckBound(Vec3 curPosition, const GameObject* boundObj) {
    if (!boundObj) return false;
    std::optional<engine::Bounds> box = engine::FirstRendererBounds(*boundObj);
    return box && box->ContainsStrict2D(curPosition);
}

// The rectangles are compared in double precision against the decimal
// constants, as the drop rules were tuned that way.
bool PizzaVege_Drag::InHotDogBoardRect(Vec3 p) {
    // Widening matters at the edges: 3.28f becomes about 3.27999997, which is below 3.28 and so
    // inside, while a comparison in float would put it outside.
    double x = p.x, y = p.y;
    return x > -1.95 && x < 3.28 && y > 0.02 && y < 2.98;
}

bool PizzaVege_Drag::InHotDogBowlRect(Vec3 p) {
    double x = p.x, y = p.y;
    return x > -3.59 && x < 0.46 && y > -7.11 && y < -3.33;
}

void PizzaVege_Drag::Start() { world().input().multiTouchEnabled = false; }

void PizzaVege_Drag::OnPointerDown() {
    Vec3 pointer;
    if (!PointerWorld(world(), pointer)) return;
    // Taken again on its way home: home stays where the first press found it.
    TouchAnswer& answer = TouchAnswer::Of(*gameObject());
    const bool goingHome = answer.Gliding();
    answer.Lift(false);
    // Pivot minus pointer, so the drag carries the pivot along and the target is tested against
    // the pivot, not the fingertip.
    offset = transform()->Position() - pointer;
    world().input().cursorVisible = true;
    if (ActionDownEvent.HasListeners()) ActionDownEvent.Invoke();
    auto rule = RuleOf(gameObject()->Name());
    PizzaVeges_Cut* station = PizzaVeges_Cut::Instance();
    if (rule && station) {
        GameObject* hands = station->Ind_Obj.Get();
        if (!rule->pieces) {
            // The tween that draws attention to a whole vegetable has the vegetable's name as its
            // id. It is paused so that it does not work against the finger, and the release
            // restarts it.
            PauseTweens(world(), gameObject()->Name());
            transform()->SetLocalScale(rule->vege == Vege::HotDog ? Vec3{0.7735988f, 0.83f, 0}
                                                                  : Vec3{0.753558f, 0.753558f, 0});
            // Draws the held vegetable over sprites of lower order. The release sets a fixed 2,
            // not the order found here.
            SetOrder(gameObject(), 30);
            Show(station->ZoneOf(rule->vege), true);
            Show(Child(hands, 0), false);
            PauseTweens(world(), "IndHand");
        } else {
            // Child 1 of the bowl marks the target while the pieces are held; for tomato and onion
            // it later also gives the pieces their place and scale in the bowl.
            Show(Child(station->CutBowlOf(rule->vege), 1), true);
            Show(Child(hands, HandOf(rule->vege)), false);
            PauseTweens(world(), HandIdOf(rule->vege));
            const Layout& l = LayoutOf(rule->vege);
            PlaceChildren(gameObject(), l.held, l.count);
        }
    }
    // For example, first pressed at x -6.2 and caught again at x -3 on the way back, pos stays
    // -6.2, so the next miss ends at the bowl and not in mid-air.
    if (!goingHome) pos = transform()->Position();
}

// The second line is tested against rectangles fixed in world units, so moving its board or bowl
// in the scene does not move its drop area. The other four follow the drawn bounds of their zone
// or bowl.
bool PizzaVege_Drag::ReachedTarget(PizzaVeges_Cut& station, Vege v, bool pieces, Vec3 p) const {
    if (v == Vege::HotDog || v == Vege::Mushroom) return pieces ? InHotDogBowlRect(p) : InHotDogBoardRect(p);
    return CheckBound(p, pieces ? station.CutBowlOf(v) : station.ZoneOf(v));
}

void PizzaVege_Drag::OnPointerDrag() {
    // Without this, another drag event after the drop would start the station's sequence a second
    // time.
    if (dropped_) return;
    Vec3 pointer;
    if (!PointerWorld(world(), pointer)) return;
    Vec3 p{pointer.x + offset.x, pointer.y + offset.y, 0};
    transform()->SetPosition(p);
    auto rule = RuleOf(gameObject()->Name());
    PizzaVeges_Cut* station = PizzaVeges_Cut::Instance();
    if (rule && station && ReachedTarget(*station, rule->vege, rule->pieces, p)) {
        // The stars go where it lands: the middle of its zone or bowl (it slides there next).
        GameObject* place = rule->pieces ? station->CutBowlOf(rule->vege) : station->DropPlaceOf(rule->vege);
        engine::Bounds landing;
        if (place && DrawnBox(*place, landing)) TouchAnswer::Of(*gameObject()).Counted(landing.center);
        else TouchAnswer::Of(*gameObject()).Counted();
        if (rule->pieces) Show(Child(station->CutBowlOf(rule->vege), 1), false);
        else Show(station->ZoneOf(rule->vege), false);
        dropped_ = true;
        PlaySfx(&SoundBoard::gameplayS2, &SoundBoard::otherTopping, true);
        HintHand::Done(world(), station->gameObject());
        // The handler and the collider go but the object stays, because the station's next
        // sequence still animates it.
        world().Destroy(this);
        if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) world().Destroy(box);
        if (rule->pieces) station->OnBowl(rule->vege);
        else station->OnBoard(rule->vege);
    }
    if (ActionMoveEvent.HasListeners()) ActionMoveEvent.Invoke();
}

void PizzaVege_Drag::OnPointerUp() {
    // A dropped object now belongs to the station; going on would pull it back to pos and bring
    // back the hint for a finished step.
    if (dropped_) return;
    world().input().cursorVisible = true;
    if (ActionUpEvent.HasListeners()) ActionUpEvent.Invoke();
    auto rule = RuleOf(gameObject()->Name());
    PizzaVeges_Cut* station = PizzaVeges_Cut::Instance();
    if (rule && station) {
        GameObject* hands = station->Ind_Obj.Get();
        if (!rule->pieces) {
            // The hot dog returns to its smaller resting scale. The mushroom's value equals the
            // one set at the press, so its size stays the same.
            if (rule->vege == Vege::HotDog) transform()->SetLocalScale({0.5823977f, 0.6479174f, 0});
            if (rule->vege == Vege::Mushroom) transform()->SetLocalScale({0.753558f, 0.753558f, 0});
            RestartTweens(world(), gameObject()->Name());
            Show(station->ZoneOf(rule->vege), false);
            SetOrder(gameObject(), 2);
            Show(Child(hands, 0), true);
            RestartTweens(world(), "IndHand");
        } else {
            Show(Child(station->CutBowlOf(rule->vege), 1), false);
            Show(Child(hands, HandOf(rule->vege)), true);
            RestartTweens(world(), HandIdOf(rule->vege));
            const Layout& l = LayoutOf(rule->vege);
            PlaceChildren(gameObject(), l.rest, l.count);
        }
    }
    TouchAnswer& answer = TouchAnswer::Of(*gameObject());
    answer.Settle();
    answer.Missed(pos);
}

ENGINE_REGISTER_COMPONENT(PizzaVege_Drag) {}

}  // namespace game
