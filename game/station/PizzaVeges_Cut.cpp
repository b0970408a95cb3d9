/*
 * Runs the cutting station as a chain of timed sequences, one vegetable at a time. Opening brings
 * in the board, the knife and the tomato; OnBoard swaps the whole vegetable for its cut object and
 * hands over the knife; CutOk brings a bowl and makes the pieces draggable; OnBowl goes on to the
 * next vegetable or to the finale. Between these the station waits for the player, and
 * PizzaVege_Drag calls OnBoard and OnBowl when a drop lands. Data for a vegetable is looked up by
 * the integer value of Vege, so the tables here share one order.
 */
#include "game/station/PizzaVeges_Cut.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TapToPlace.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/shell/GameController.h"
#include "game/station/Knife_Drag.h"
#include "game/station/PizzaVege_Drag.h"

namespace game {

using engine::Ease;
using engine::GameObject;
using engine::Vec3;
using engine::Wait;
namespace Tweens = engine::Tweens;

namespace {

// These two follow the garlic when secondLine is set. Their bowls stop at x -1.6 instead of -6.2,
// and their drops are tested against fixed rectangles.
bool IsSecondLine(Vege v) { return v == Vege::HotDog || v == Vege::Mushroom; }

// Where the knife rests beside the board, and where each bowl waits while its
// vegetable is worked on.
constexpr Vec3 kKnifeRest{6.62f, 1.21f, 0};
constexpr float kBowlInX = -6.2f;
constexpr float kSecondLineBowlX = -1.6f;

// What differs between vegetables when their pieces are ready. The hand is a child index under
// Ind_Obj and handId its tween id; both must match HandOf and HandIdOf in the drag handler, which
// hides and shows the same hand. The centre and size go to the pieces' box collider.
struct CutOkStep {
    bool moveHand2;   // hand 2 to local (2.42, 0.86) at once first
    bool raiseOrder;  // the pieces' sprites go 35 orders up
    int hand;
    const char* handId;
    Vec3 centre, size;
};

// Rows follow the order of Vege. The onion's row moves hand 2 although it shows hand 3: the chilli
// comes next and shows hand 2 without moving it.
const CutOkStep& CutOkOf(Vege v) {
    static const CutOkStep steps[] = {
        {false, false, 2, "IndHand3", {0.9150472f, 0.3034962f, 0}, {5.40194f, 3.400987f, 0}},
        {true, false, 3, "IndHand4", {1.177289f, -0.3389976f, 0}, {4.667661f, 3.816431f, 0}},
        {false, false, 2, "IndHand3", {1.486127f, -0.09909133f, 0}, {2.758134f, 2.487476f, 0}},
        {true, false, 2, "IndHand3", {1.294265f, -0.02133053f, 0}, {2.638573f, 2.306835f, 0}},
        {false, true, 2, "IndHand3", {0.6361564f, -0.1147169f, 0}, {5.067227f, 2.772894f, 0}},
        {true, true, 2, "IndHand3", {0.510241f, 0.4737951f, 0}, {4.8997f, 2.020482f, 0}},
    };
    return steps[static_cast<int>(v)];
}

}  // namespace

// These names serve as tween ids, and the drag handler recognises whole vegetables by the same
// words, so the spelling must agree in both places.
const char* VegeName(Vege v) {
    static const char* names[] = {"Tomato", "Onion", "Chilli", "Garlic", "HotDog", "Mushroom"};
    return names[static_cast<int>(v)];
}

// Gives hints and the landing stars a place to point at. It does not decide whether a drop counts:
// ReachedTarget tests the second line against a fixed rectangle instead of the board returned
// here.
GameObject* PizzaVeges_Cut::DropPlaceOf(Vege v) const {
    // The second line has no zones: its vegetables go anywhere on the board.
    GameObject* zone = ZoneOf(v);
    return zone ? zone : Board.Get();
}

// The value of Vege is the index, so the fields must be listed from tomato to mushroom. The array
// holds their addresses and is built on each call, so the result is what the field refers to now.
// The lookups below work the same way.
GameObject* PizzaVeges_Cut::WholeOf(Vege v) const {
    const Obj* o[] = {&Tomato, &Onion, &Chilli, &Garlic, &HotDog, &Mushroom};
    return o[static_cast<int>(v)]->Get();
}
GameObject* PizzaVeges_Cut::SourceBowlOf(Vege v) const {
    const Obj* o[] = {&TomatoBowl, &OnionBowl, &ChilliBowl, &GarlicBowl, &HotDogBowl, &MushroomBowl};
    return o[static_cast<int>(v)]->Get();
}
GameObject* PizzaVeges_Cut::CutObjOf(Vege v) const {
    const Obj* o[] = {&CutTomato_obj, &CutOnion_Obj, &CutChilli_obj, &CutGarlic_obj, &CutHotDog_obj, &CutMushroom_obj};
    return o[static_cast<int>(v)]->Get();
}
GameObject* PizzaVeges_Cut::PiecesOf(Vege v) const {
    const Obj* o[] = {&PieceTomatoObj, &PieceOnionObj,  &PieceChilliObj,
                      &PieceGarlicObj, &PieceHotDogObj, &PieceMushroomObj};
    return o[static_cast<int>(v)]->Get();
}
GameObject* PizzaVeges_Cut::CutBowlOf(Vege v) const {
    const Obj* o[] = {&CutTomato_Bowl, &CutOnion_Bowl,  &CutChilli_Bowl,
                      &CutGarlic_Bowl, &CutHotDog_Bowl, &CutMushroom_Bowl};
    return o[static_cast<int>(v)]->Get();
}
// Zones are found by child position: the tomato's is child 0 and the garlic's child 3. Reordering
// the children of VegeReacts would give vegetables each other's drop zones.
GameObject* PizzaVeges_Cut::ZoneOf(Vege v) const { return Child(VegeReacts.Get(), static_cast<int>(v)); }
// Returns a reference, so the caller changes the station's own counter and not a copy.
int& PizzaVeges_Cut::CounterOf(Vege v) {
    int* c[] = {&TomatoVal, &OnionVal, &ChilliVal, &GarlicVal, &HotDogVal, &MushroomVal};
    return *c[static_cast<int>(v)];
}

// These three start a sequence and leave its timed steps to later frames, so a drag handler can
// call them in the middle of its own event.
void PizzaVeges_Cut::OnBoard(Vege v) { StartSequence(OnBoard_Wait(v)); }
void PizzaVeges_Cut::CutOk(Vege v) { StartSequence(CutOk_Wait(v)); }
void PizzaVeges_Cut::OnBowl(Vege v) { StartSequence(OnBowl_Wait(v)); }

void PizzaVeges_Cut::Awake() { instance = this; }

void PizzaVeges_Cut::Start() { StartSequence(Opening()); }

// Each component is added only when missing, so a repeated call does not double the handling of a
// drag. Call it once the object has stopped moving, or the finger and the entrance tween would
// both set its position.
void PizzaVeges_Cut::MakeDraggable(GameObject* go) {
    if (go && !go->GetComponent<PizzaVege_Drag>()) go->AddComponent<PizzaVege_Drag>();
    if (go && !go->GetComponent<engine::TapToPlace>()) go->AddComponent<engine::TapToPlace>();
}

// The waits cover the tweens before them, for example 0.5 s for the board's 0.45 s. They add up to
// 1.05 s before the tomato can be dragged and 1.1 s before the voice-over.
engine::Sequence PizzaVeges_Cut::Opening() {
    // Tweens of length 0 set the starting view at once, before the first wait.
    Tweens::MoveY(TransformOf(bg.Get()), bgYPos, 0);
    if (auto* camera = engine::Camera::Main(world())) Tweens::MoveY(camera->transform(), 3, 0);
    world().input().multiTouchEnabled = false;
    co_await Wait(0.1);
    Tweens::MoveY(TransformOf(Board.Get()), 0.28f, 0.45f).SetEase(Ease::OutBack);
    co_await Wait(0.5);
    Tweens::MoveX(TransformOf(TomatoBowl.Get()), kBowlInX, 0.35f).SetEase(Ease::OutQuart);
    Tweens::MoveX(TransformOf(Knife.Get()), kKnifeRest.x, 0.35f).SetEase(Ease::OutQuart);
    co_await Wait(0.4);
    Show(Child(Ind_Obj.Get(), 0), true);
    PlayTweens(world(), "IndHand");
    PlayTweens(world(), "Tomato");
    co_await Wait(0.05);
    MakeDraggable(Tomato.Get());
    HintHand::Due(world(), gameObject(), HintAction::DragTo(Tomato.Get(), DropPlaceOf(Vege::Tomato)));
    co_await Wait(0.05);
    PlayVoiceOver();
}

// Swaps the whole vegetable for its cut object, sends the source bowl away and then gives the
// knife its handler. The waits of 0.315, 0.75 and 0.05 s keep the knife from being dragged until
// 1.115 s after the drop.
engine::Sequence PizzaVeges_Cut::OnBoard_Wait(Vege v) {
    GameObject* whole = WholeOf(v);
    GameObject* cut = CutObjOf(v);
    // The second line lands on fixed local points with fixed scales. The others take position and
    // scale from their cut object, so the swap that follows shows no jump.
    if (v == Vege::HotDog) {
        Tweens::MoveLocal(TransformOf(whole), {2.37f, 6.77f, 0}, 0.35f).SetEase(Ease::OutBounce);
        Tweens::Scale(TransformOf(whole), {1.025969f, 1.025969f, 0}, 0.35f).SetEase(Ease::OutBounce);
    } else if (v == Vege::Mushroom) {
        Tweens::MoveLocal(TransformOf(whole), {2.27f, 6.58f, 0}, 0.35f).SetEase(Ease::OutBounce);
        Tweens::Scale(TransformOf(whole), {1.151038f, 1.151038f, 0}, 0.35f).SetEase(Ease::OutBounce);
    } else if (cut) {
        Tweens::Move(TransformOf(whole), cut->transform()->Position(), 0.35f).SetEase(Ease::OutBounce);
        Tweens::Scale(TransformOf(whole), cut->transform()->LocalScale(), 0.35f).SetEase(Ease::OutBounce);
    }
    // A little shorter than the 0.35 s tweens: the swap falls in the last 0.035 s of the bounce,
    // when the vegetable has nearly settled.
    co_await Wait(0.315);
    // Shown before its clip is played: an inactive object's clip would not run.
    Show(cut, true);
    if (auto* anim = cut ? cut->GetComponent<engine::Animation>() : nullptr) anim->Play();
    Show(whole, false);
    Tweens::MoveX(TransformOf(SourceBowlOf(v)), v == Vege::Garlic ? -14.f : -10.3f, 0.4f).SetEase(Ease::OutBack);
    co_await Wait(0.75);
    Show(Child(Ind_Obj.Get(), 1), true);
    // Child 0 of the cut object is where the hint leads the knife. Its collider is switched on
    // only now, after the cut object has been shown and its clip started.
    if (auto* marker = Child(cut, 0))
        if (auto* box = marker->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    RestartTweens(world(), "KnifeHand");
    Show(Child(Child(cut ? cut->Parent() : nullptr, 2), 0), true);
    co_await Wait(0.05);
    // The bowl's 0.4 s slide ended during the 0.75 s wait, so it disappears at the end of its
    // path. The garlic's bowl is still read after this, for the scale of the garlic pieces.
    Show(SourceBowlOf(v), false);
    if (auto* knife = Knife.Get(); knife && !knife->GetComponent<Knife_Drag>()) knife->AddComponent<Knife_Drag>();
    if (auto* knife = Knife.Get(); knife && !knife->GetComponent<engine::TapToPlace>())
        knife->AddComponent<engine::TapToPlace>();
    HintHand::Due(world(), gameObject(), HintAction::DragTo(Knife.Get(), Child(cut, 0)));
}

// Brings the bowl for the pieces, shows the hand and makes the pieces draggable 0.67 s after the
// call (0.12 + 0.5 + 0.05).
engine::Sequence PizzaVeges_Cut::CutOk_Wait(Vege v) {
    const CutOkStep& s = CutOkOf(v);
    if (s.moveHand2) Tweens::MoveLocal(TransformOf(Child(Ind_Obj.Get(), 2)), {2.42f, 0.86f, 0}, 0);
    GameObject* pieces = PiecesOf(v);
    // Adding 35 keeps the pieces' order among themselves: 2 and 3 become 37 and 38. The sum is
    // kept, so a second run for the same vegetable would raise them again, to 72 and 73.
    if (s.raiseOrder && pieces)
        for (int i = 0; i < pieces->transform()->ChildCount(); ++i)
            if (auto* sprite = Child(pieces, i)->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder += 35;
    co_await Wait(0.12);
    Tweens::MoveX(TransformOf(CutBowlOf(v)), IsSecondLine(v) ? kSecondLineBowlX : kBowlInX, 0.4f)
        .SetEase(Ease::OutBack);
    co_await Wait(0.5);
    Show(Child(Ind_Obj.Get(), s.hand), true);
    PlayTweens(world(), s.handId);
    co_await Wait(0.05);
    MakeDraggable(pieces);
    // Fits the press area to this vegetable's pieces. It is the collider the drag handler removes
    // when the pieces land; a group without one is left as it is.
    if (auto* box = pieces ? pieces->GetComponent<engine::BoxCollider>() : nullptr) {
        box->center = s.centre;
        box->size = s.size;
    }
    // By the middle of their press box, into the middle of their bowl.
    HintHand::Due(world(), gameObject(), HintAction::DragTo(pieces, CutBowlOf(v), s.centre, s.centre));
}

// Picks the sequence and returns it without waiting itself. With secondLine false the order is
// tomato, onion, chilli, garlic, finale; with it true the garlic leads on to the hot dog, and the
// mushroom ends the run.
engine::Sequence PizzaVeges_Cut::OnBowl_Wait(Vege v) {
    if (v == Vege::Mushroom || (v == Vege::Garlic && !secondLine)) return Finale(v);
    return BowlToNext(v);
}

// Settles the pieces in their bowl, sends it away and brings the next vegetable, which can be
// dragged 1.6 s after the drop. It must not be called for the mushroom: the next value would be 6,
// past the end of the six-entry tables.
engine::Sequence PizzaVeges_Cut::BowlToNext(Vege v) {
    GameObject* pieces = PiecesOf(v);
    GameObject* bowl = CutBowlOf(v);
    GameObject* hands = Ind_Obj.Get();
    Tweens::MoveLocal(TransformOf(Child(hands, 0)), {-0.63f, -5.98f, 0}, 0);
    // The bowl becomes the parent first, because the local targets below are measured from it and
    // the pieces must leave with it.
    if (pieces && bowl) pieces->transform()->SetParent(bowl->transform(), true);
    co_await Wait(0.1);
    const Ease kBounce = Ease::OutBounce;
    // Tomato and onion copy place and scale from child 1 of their bowl, the one shown as a target
    // during the drag. The chilli gets only a position and keeps its scale.
    if (v == Vege::Tomato || v == Vege::Onion) {
        GameObject* place = Child(bowl, 1);
        if (place) {
            Tweens::MoveLocal(TransformOf(pieces), place->transform()->LocalPosition(), 0.45f).SetEase(kBounce);
            Tweens::Scale(TransformOf(pieces), place->transform()->LocalScale(), 0.45f).SetEase(kBounce);
        }
    } else if (v == Vege::Chilli) {
        Tweens::MoveLocal(TransformOf(pieces), {-1.62f, 0.07f, 0}, 0.45f).SetEase(kBounce);
    } else if (v == Vege::HotDog) {
        Tweens::MoveLocal(TransformOf(pieces), {-1.302384f, -0.1231592f, 0}, 0.45f).SetEase(kBounce);
        Tweens::Scale(TransformOf(pieces), {0.8943492f, 0.8943492f, 0}, 0.45f).SetEase(kBounce);
    } else {  // the garlic, when the second line follows it: as in the pizza finale
        Tweens::MoveLocal(TransformOf(pieces), {-1.29f, -0.14f, 0}, 0.45f).SetEase(kBounce);
        if (auto* place = Child(GarlicBowl.Get(), 1))
            Tweens::Scale(TransformOf(pieces), place->transform()->LocalScale(), 0.45f).SetEase(kBounce);
    }
    co_await Wait(0.55);
    bool toFarLeft = v == Vege::Tomato || v == Vege::Onion || v == Vege::Chilli;
    Tweens::MoveX(TransformOf(bowl), toFarLeft ? -14.f : -10.3f, 0.42f).SetEase(Ease::OutBack);
    co_await Wait(0.5);
    // Relies on Vege's values being consecutive and in serving order: chilli is 2, so garlic, 3,
    // comes next.
    Vege next = static_cast<Vege>(static_cast<int>(v) + 1);
    GameObject* nextBowl = SourceBowlOf(next);
    Show(nextBowl, true);  // the second line's bowls may wait hidden
    if (v == Vege::Tomato) {
        Tweens::MoveX(TransformOf(nextBowl), kBowlInX, 0.4f).SetEase(Ease::OutQuart);
        // The same point as Knife_Drag::kRestPlace. If the two differed, the knife would rest in
        // one place when the station sets it and in another after a release.
        Tweens::Move(TransformOf(Knife.Get()), kKnifeRest, 0.4f);
    } else if (v == Vege::Garlic) {
        // The second line's bowls stand below the board: the view goes down with them.
        if (auto* camera = engine::Camera::Main(world()))
            Tweens::MoveY(camera->transform(), secondLineCameraY, 0.4f).SetEase(Ease::InOutQuart);
        Tweens::MoveX(TransformOf(nextBowl), kSecondLineBowlX, 0.35f).SetEase(Ease::OutQuart);
    } else {
        Tweens::MoveX(TransformOf(nextBowl), IsSecondLine(next) ? kSecondLineBowlX : kBowlInX, 0.35f)
            .SetEase(Ease::OutQuart);
    }
    co_await Wait(0.4);
    Show(Child(hands, 0), true);
    if (v == Vege::Tomato || v == Vege::Onion) RestartTweens(world(), "IndHand");
    else PlayTweens(world(), "IndHand");
    PlayTweens(world(), VegeName(next));
    co_await Wait(0.05);
    // Made draggable only after the bowl has finished sliding in, so that the press records a
    // resting place as home and not a point on the way.
    MakeDraggable(WholeOf(next));
    HintHand::Due(world(), gameObject(), HintAction::DragTo(WholeOf(next), DropPlaceOf(next)));
}

// Puts away the last pieces, clears the board and knife, gathers four bowls and shows the next
// button 3.41 s after the drop. Whether the garlic or the mushroom came last decides the bowls,
// their places and the button.
engine::Sequence PizzaVeges_Cut::Finale(Vege last) {
    bool pizza = last == Vege::Garlic;
    GameObject* pieces = PiecesOf(last);
    GameObject* bowl = CutBowlOf(last);
    if (pieces && bowl) pieces->transform()->SetParent(bowl->transform(), true);
    co_await Wait(0.1);
    if (pizza) {
        Tweens::MoveLocal(TransformOf(pieces), {-1.29f, -0.14f, 0}, 0.45f).SetEase(Ease::OutBounce);
        if (auto* place = Child(GarlicBowl.Get(), 1))
            Tweens::Scale(TransformOf(pieces), place->transform()->LocalScale(), 0.45f).SetEase(Ease::OutBounce);
    } else {
        Tweens::MoveLocal(TransformOf(pieces), {-0.95f, -0.14f, 0}, 0.45f).SetEase(Ease::OutBounce);
        Tweens::Scale(TransformOf(pieces), {0.8003125f, 0.8003125f, 0}, 0.45f).SetEase(Ease::OutBounce);
    }
    co_await Wait(0.55);
    Tweens::MoveX(TransformOf(bowl), -10.3f, 0.42f).SetEase(Ease::OutBack);
    co_await Wait(0.49);
    // Four bowls are shown in either case. After the mushroom, the hot dog's and mushroom's bowls
    // take the places of the chilli's and garlic's, which stay where they slid to.
    GameObject* bowls[] = {CutTomato_Bowl.Get(), CutOnion_Bowl.Get(),
                           pizza ? CutChilli_Bowl.Get() : CutHotDog_Bowl.Get(),
                           pizza ? CutGarlic_Bowl.Get() : CutMushroom_Bowl.Get()};
    // Hidden while they jump to their starting corners, so the jump is not seen; they are shown
    // again 0.12 s later.
    for (auto* b : bowls) Show(b, false);
    co_await Wait(0.02);
    float out = pizza ? 14.19f : 12.19f;
    // Bowls 0 and 2 start on the left, 1 and 3 on the right, so each pair later closes in from
    // both sides.
    Tweens::MoveLocal(TransformOf(bowls[0]), {-out, 3.77f, 0}, 0);
    Tweens::MoveLocal(TransformOf(bowls[1]), {out, 3.37f, 0}, 0);
    Tweens::MoveLocal(TransformOf(bowls[2]), {-out, -7.83f, 0}, 0);
    Tweens::MoveLocal(TransformOf(bowls[3]), {out, -7.83f, 0}, 0);
    Tweens::MoveLocalX(TransformOf(Knife.Get()), 14, 0.5f).SetEase(Ease::InBack);
    co_await Wait(0.1);
    for (auto* b : bowls) Show(b, true);
    Tweens::MoveLocalX(TransformOf(Board.Get()), pizza ? -16.4f : -13.f, 0.5f).SetEase(Ease::InBack);
    if (!pizza)  // the second line's bowls gather around the middle of the station
        if (auto* camera = engine::Camera::Main(world()))
            Tweens::MoveY(camera->transform(), 0, 0.5f).SetEase(Ease::InOutQuart);
    co_await Wait(0.6);
    Tweens::MoveLocal(TransformOf(bowls[0]), {-2.27f, 2.46f, 0}, 0.6f).SetEase(Ease::OutQuint);
    Tweens::MoveLocal(TransformOf(bowls[1]), {2.27f, 2.46f, 0}, 0.6f).SetEase(Ease::OutQuint);
    co_await Wait(0.1);
    // The lower pair starts 0.1 s after the upper. For the pizza it stops at the sides, at x -5.4
    // and 5.4; otherwise it completes a square under the upper pair, at x -2.27 and 2.27.
    Tweens::MoveLocal(TransformOf(bowls[2]), pizza ? Vec3{-5.4f, 0.5f, 0} : Vec3{-2.27f, -2.45f, 0}, 0.6f)
        .SetEase(Ease::OutQuint);
    Tweens::MoveLocal(TransformOf(bowls[3]), pizza ? Vec3{5.4f, 0.5f, 0} : Vec3{2.27f, -2.45f, 0}, 0.6f)
        .SetEase(Ease::OutQuint);
    co_await Wait(0.7);
    Tweens::Scale(TransformOf(CongxTxt.Get()), {0.6240718f, 0.5f, 0}, 0.6f).SetEase(Ease::OutBounce);
    co_await Wait(0.35);
    if (auto* burst = Child(ParticleObj.Get(), 0))
        if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::confetti, true);
    // The cheer and the voice are optional; a field left unset is skipped and the confetti sound
    // plays without it.
    if (finaleCheer) PlaySfx(&SoundBoard::gameplayS2, finaleCheer, true);
    if (finaleVoice) PlaySfx(&SoundBoard::voiceOverS, finaleVoice, true);
    co_await Wait(0.4);
    PlayTweens(world(), "Congx_ID");
    Show(pizza ? NextBtn_Pizza.Get() : NextBtn_Burger.Get(), true);
    HintHand::Due(world(), gameObject(), HintAction::TapOn(pizza ? NextBtn_Pizza.Get() : NextBtn_Burger.Get()));
}

// Ends the hint for the button first, then leaves 0.2 s before the scene changes.
engine::Sequence PizzaVeges_Cut::NextBtn_Pizza_Wait() {
    HintHand::Done(world(), gameObject());
    co_await Wait(0.2);
    world().LoadScene("PizzaSauceMaking");
}

engine::Sequence PizzaVeges_Cut::NextBtn_Burger_Wait() {
    HintHand::Done(world(), gameObject());
    co_await Wait(0.2);
    // The second line has no scene of its own to go on to: back to the menu,
    // behind the loading card when the station has its sequencer.
    if (auto* gc = GameController::Instance()) gc->Home(true);
    else world().LoadScene("SelectionScene");
}

ENGINE_REGISTER_COMPONENT(PizzaVeges_Cut) {
    using C = PizzaVeges_Cut;
    t.Field("bgYPos", &C::bgYPos);
    t.Field("finaleCheer", &C::finaleCheer);
    t.Field("finaleVoice", &C::finaleVoice);
    t.Field("secondLine", &C::secondLine);
    t.Field("secondLineCameraY", &C::secondLineCameraY);
// The registered name is made from the member's identifier, so renaming a member here also changes
// the name its scene data must use.
#define STATION_FIELD(name) t.Field(#name, &C::name)
    STATION_FIELD(bg);
    STATION_FIELD(HotDogBowl);
    STATION_FIELD(MushroomBowl);
    STATION_FIELD(NextBtn_Pizza);
    STATION_FIELD(CongxTxt);
    STATION_FIELD(GarlicBowl);
    STATION_FIELD(TomatoBowl);
    STATION_FIELD(OnionBowl);
    STATION_FIELD(ChilliBowl);
    STATION_FIELD(Ind_Obj);
    STATION_FIELD(VegeReacts);
    STATION_FIELD(Board);
    STATION_FIELD(TomatoObj);
    STATION_FIELD(CutTomato_obj);
    STATION_FIELD(CutChilli_obj);
    STATION_FIELD(CutOnion_Obj);
    STATION_FIELD(CutHotDog_obj);
    STATION_FIELD(Mushroom_obj);
    STATION_FIELD(PieceTomatoObj);
    STATION_FIELD(PieceOnionObj);
    STATION_FIELD(PieceMushroomObj);
    STATION_FIELD(ParticleObj);
    STATION_FIELD(PieceChilliObj);
    STATION_FIELD(PieceGarlicObj);
    STATION_FIELD(PieceHotDogObj);
    STATION_FIELD(CutGarlic_obj);
    STATION_FIELD(CutMushroom_obj);
    STATION_FIELD(Tomato);
    STATION_FIELD(Onion);
    STATION_FIELD(Garlic);
    STATION_FIELD(Chilli);
    STATION_FIELD(HotDog);
    STATION_FIELD(Mushroom);
    STATION_FIELD(CutTomato_Bowl);
    STATION_FIELD(CutOnion_Bowl);
    STATION_FIELD(CutChilli_Bowl);
    STATION_FIELD(CutGarlic_Bowl);
    STATION_FIELD(CutHotDog_Bowl);
    STATION_FIELD(CutMushroom_Bowl);
    STATION_FIELD(NextBtn_Burger);
    STATION_FIELD(CoinsNo);
    STATION_FIELD(Knife);
#undef STATION_FIELD
    // Here the name is a separate string: renaming a method leaves it unchanged, and whatever
    // refers to the operation by name keeps working.
    t.Operation("TomatoOnBoard", &C::TomatoOnBoard);
    t.Operation("TomatoCut_Ok", &C::TomatoCut_Ok);
    t.Operation("TomatoOnBowl", &C::TomatoOnBowl);
    t.Operation("OnionOnBoard", &C::OnionOnBoard);
    t.Operation("OnionCut_Ok", &C::OnionCut_Ok);
    t.Operation("OnionOnBowl", &C::OnionOnBowl);
    t.Operation("ChilliOnBoard", &C::ChilliOnBoard);
    t.Operation("ChilliCut_Ok", &C::ChilliCut_Ok);
    t.Operation("ChilliOnBowl", &C::ChilliOnBowl);
    t.Operation("GarlicOnBoard", &C::GarlicOnBoard);
    t.Operation("GarlicCut_Ok", &C::GarlicCut_Ok);
    t.Operation("GarlicOnBowl", &C::GarlicOnBowl);
    t.Operation("HotDogOnBoard", &C::HotDogOnBoard);
    t.Operation("HotDogCut_Ok", &C::HotDogCut_Ok);
    t.Operation("HotDogOnBowl", &C::HotDogOnBowl);
    t.Operation("MushroomOnBoard", &C::MushroomOnBoard);
    t.Operation("MushroomCut_Ok", &C::MushroomCut_Ok);
    t.Operation("MushroomOnBowl", &C::MushroomOnBowl);
    t.Operation("NextBtn_Pizza_fun", &C::NextBtn_Pizza_fun);
    t.Operation("NextBtn_Burger_fun", &C::NextBtn_Burger_fun);
}

}  // namespace game
