/*
 * Drives the pizza through oven, serving and boxing as a chain of coroutines: PanelStart sets the
 * scene, Baking follows, then Serving or Boxing and Slicing. The public methods start them, mostly
 * as registered operations, and each sequence hands over by setting the next HintHand action.
 * Steps are paced by Wait and not by tween callbacks, so changing a tween's length does not move
 * the step after it. `pizza` changes parent along the way to ride on whatever moves next, and
 * `canEat` opens the tap handling in Update once Serving is through.
 */
#include "game/oven/OvenScene.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/TapTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiSystem.h"
#include "game/album/AlbumKeeper.h"
#include "game/common/Drag.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/shell/GameController.h"
#include "game/toppings/PizzaToppingScene.h"

namespace game {

using engine::Ease;
using engine::GameObject;
using engine::Vec3;
using engine::Wait;
using engine::Tweens::Move;
using engine::Tweens::MoveX;
using engine::Tweens::Rotate;

namespace {

// A missing transform, or one whose object has no SpriteRenderer, is passed over in silence.
void SetSpriteOf(engine::Transform* t, std::shared_ptr<engine::Sprite> sprite) {
    if (!t) return;
    if (auto* renderer = t->gameObject()->GetComponent<engine::SpriteRenderer>())
        renderer->SetSprite(std::move(sprite));
}

// Gives null both for a missing object and for one without the component, so callers need a single
// test.
engine::TweenComponent* DesignerTween(const engine::Ref<GameObject>& go) {
    return go ? go->GetComponent<engine::TweenComponent>() : nullptr;
}

// The camera's size and place, together, as the box zoom and its return need.
void ZoomCamera(engine::World& world, float size, Vec3 position, float duration) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return;
    // The size is a plain field, so it is tweened through a getter and a setter. It shares its
    // duration with the move below, which keeps zoom and travel in step.
    engine::Tweens::Value(
        camera, [camera] { return camera->orthographicSize; }, [camera](float v) { camera->orthographicSize = v; },
        size, duration);
    Move(camera->transform(), position, duration);
}

}  // namespace

void OvenScene::Awake() {
    instance = this;
    // The objects are remembered here because Slicing destroys the components in `pizzaCutLines`.
    // Those references are of no use by the time KeepInAlbum needs the drawn lines.
    for (auto& line : pizzaCutLines)
        if (auto* l = line.Get()) cutLineObjects_.push_back(l->gameObject());
    // The listener holds a Ref instead of `this`, so an event fired after the scene is gone finds
    // null and does nothing.
    onPayoff.AddListener([self = engine::Ref<OvenScene>(this)] {
        if (auto* oven = self.Get()) oven->KeepInAlbum();
    });
}

void OvenScene::Start() { StartSequence(PanelStart()); }

// Called through onPayoff. The lines must be moved under the pizza before KeepFinishedPizza is
// given the object, or they would not be among its children.
void OvenScene::KeepInAlbum() {
    GameObject* whole = pizza.Get();
    if (!whole) return;
    // The cut lines are drawn where the cutter went (world points); under the
    // pizza they are part of its picture. Their drawers are gone by now.
    for (auto& line : cutLineObjects_)
        if (auto* l = line.Get()) l->transform()->SetParent(whole->transform(), true);
    // The toppings are found by path below the pizza; if there is no such child, null is handed on
    // in place of their object.
    engine::Transform* toppings = whole->transform()->Find("Pieces/Toppings");
    AlbumKeeper::KeepFinishedPizza(world(), whole, pizzaNum,
                                   AlbumKeeper::ToppingsUnder(toppings ? toppings->gameObject() : nullptr));
}

// The flag is set before the sequence starts and is not cleared in this code, so a second call
// during or after the bake returns at once.
void OvenScene::BakePizza() {
    if (isPizzaBaked) return;
    isPizzaBaked = true;
    HintHand::Done(world(), gameObject());
    StartSequence(Baking());
}

void OvenScene::EatPizza() { StartSequence(Serving()); }

void OvenScene::PizzaCuttingInBox() { StartSequence(Boxing()); }

void OvenScene::CutPizza() { StartSequence(Slicing()); }

void OvenScene::ClearEating() {
    GameObject* parent = clearableParent.Get();
    if (!parent) return;
    auto& children = parent->Children();
    // Going backwards keeps the indices right even if a child leaves the list as it is destroyed:
    // three children are visited as 2, 1, 0. The decrement inside the test ends the loop at 0
    // without a negative index, which size_t cannot hold.
    for (size_t i = children.size(); i-- > 0;) world().Destroy(children[i].get());
}

bool OvenScene::IsClickOverUI() {
    // The primary pointer, a finger or a mouse alike: on a touch screen whose
    // clicks arrive as a mouse (and on the desktop) a press on a button must
    // not take a bite either.
    if (!engine::World::HasCurrent()) return false;
    engine::World& world = engine::World::Current();
    return world.ui().IsPointerOverControl(world.input().PointerPosition());
}

void OvenScene::Update() {
    // `canEat` is tested first, so before Serving has finished a press does not even reach the
    // query of the UI.
    if (!canEat || !world().input().GetPointerDown() || IsClickOverUI()) return;
    LeaveBite();
}

// Places a copy of `depthMask` where the player pressed, pulled onto the pizza if need be, and
// lets ScatterCrumbs arrange its children. The pizza itself is not altered; the bites are separate
// objects that ClearEating can remove.
void OvenScene::LeaveBite() {
    GameObject* mark = depthMask.Get();
    engine::Camera* camera = engine::Camera::Main(world());
    if (!mark || !camera) return;
    Vec3 p = camera->ScreenToWorldPoint(world().input().PointerPosition());
    // The converted point carries a depth from the camera; bites belong in the plane z = 0.
    p.z = 0;
    // A tap on a tool in the world (the cutter) works the tool, not the teeth.
    if (engine::TapTarget::IsTapTargetAt(world(), p.xy())) return;
    // A tap just off the pizza bites its edge, not the air beside it: the
    // point goes toward the pizza's centre until it is on the pizza.
    engine::SpriteRenderer* base = pizza ? pizza->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (base && base->sprite) {
        const Vec3 centre = pizza->transform()->Position();
        // The centre must be covered too: the search below needs one end on the pizza and one end
        // off it. If the centre is not covered, the bite stays at the tapped point.
        if (!base->Covers(p.xy()) && base->Covers(centre.xy())) {
            engine::Vec2 in = centre.xy(), out = p.xy();
            // Halves the stretch between centre and tap, keeping `in` covered and `out` uncovered.
            // With the edge at 2 and a tap at 3, the midpoints 1.5, 2.25 and 1.875 close in on 2.
            // After 16 rounds the gap is 1/65536 of the start, under 0.00005 units here, and the
            // covered end is used.
            for (int i = 0; i < 16; ++i) {
                const engine::Vec2 mid{(in.x + out.x) / 2, (in.y + out.y) / 2};
                (base->Covers(mid) ? in : out) = mid;
            }
            p = {in.x, in.y, 0};
        }
    }
    // The copy goes under `clearableParent`, the object that ClearEating empties.
    GameObject* bite = world().Instantiate(mark, p, engine::Quat::Identity(), TransformOf(clearableParent));
    if (bite) {
        // The copy is switched on explicitly, so the mark it is made from may itself be inactive.
        bite->SetActive(true);
        ScatterCrumbs(bite);
    }
    // One bite shows how; then the box is what is due.
    if (!bitten_) {
        // Set even when no BoxButton is found below, so later bites only report progress and do
        // not look for it again.
        bitten_ = true;
        if (engine::Transform* ui = TransformOf(ovenUi))
            if (engine::Transform* box = ui->Find("BoxButton"))
                HintHand::Due(world(), gameObject(), HintAction::TapOn(box->gameObject()));
    } else {
        HintHand::Progress(world());
    }
}

// Rearranges the children the bite copy already has and creates none. Each is turned with the
// ring, given its own angle, and then, if it hangs over the edge, drawn inward. Without a pizza
// sprite there is no edge to test, and the crumbs stay as they were laid out.
void OvenScene::ScatterCrumbs(GameObject* bite) {
    engine::SpriteRenderer* base = pizza ? pizza->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!base || !base->sprite) return;
    const engine::Vec2 centre = pizza->transform()->Position().xy();
    // Every bite drops its crumbs a little differently: the whole ring of
    // them turns about the bite, each crumb lies at its own angle.
    engine::Random& random = world().random();
    const float turn = random.Range(0.0f, 360.0f);
    const engine::Quat ring = engine::Quat::FromEuler({0, 0, turn});
    for (const auto& child : bite->Children()) {
        GameObject* crumb = child.get();
        auto* picture = crumb->GetComponent<engine::SpriteRenderer>();
        if (!picture || !picture->sprite) continue;
        engine::Transform* t = crumb->transform();
        // Turning the local position about the bite's origin keeps each crumb's distance from it:
        // at 90 degrees a crumb at (1, 0) goes to (0, 1).
        t->SetLocalPosition(ring.Rotate(t->LocalPosition()));
        // The angle has to be set before the fit is tested, since it changes where the crumb's
        // outline lies.
        t->SetLocalEulerAngles({0, 0, random.Range(0.0f, 360.0f)});
        // A crumb is on the pizza or on the board in a bite's hole, never
        // past the pizza's edge: one that is not wholly on the pizza's
        // picture goes toward its centre until it is, or, on a pizza too
        // small for it, is not shown.
        auto whole = [&] {
            // The outline is read anew on each call, so the test always judges the crumb's present
            // position. One uncovered point is enough to fail.
            for (engine::Vec2 q : picture->WorldOutline())
                if (!base->Covers(q)) return false;
            return true;
        };
        if (whole()) continue;
        const Vec3 from = t->Position();
        // The crumb keeps its own z, so only its place on the pizza changes and not its depth.
        const Vec3 to{centre.x, centre.y, from.z};
        // The centre is tried first. If the crumb fits there, the search has an end that is known
        // to work; if not, the crumb is hidden.
        t->SetPosition(to);
        if (!whole()) {
            crumb->SetActive(false);
            continue;
        }
        // These are fractions of the way to the centre: `off` does not fit and `on` does. If a
        // crumb needs 0.3, the tries 0.5, 0.25 and 0.375 set on, off and on again. Twelve rounds
        // leave an uncertainty of 1/4096 of the way.
        float off = 0, on = 1;
        for (int i = 0; i < 12; ++i) {
            const float mid = (off + on) / 2;
            t->SetPosition(from + (to - from) * mid);
            (whole() ? on : off) = mid;
        }
        // The last try may have been one that did not fit, so the crumb is put back at the nearest
        // fraction known to be good.
        t->SetPosition(from + (to - from) * on);
    }
}

// Called by Slicing once both cuts are done and their line components destroyed, with the lid
// still open.
void OvenScene::StartPayoff() {
    world().log().Write("The pizza is ready");
    // The steps' confetti is made for the whole kitchen: in the camera on the
    // box its pieces would come out twice as large.
    if (!payoffConfetti.empty()) {
        for (auto& p : payoffConfetti)
            if (auto* ps = p.Get()) ps->Play();
    } else if (auto* gc = GameController::Instance()) {
        for (auto& p : gc->stepCompeletionParticle)
            if (auto* ps = p.Get()) ps->Play();
    }
    PlaySfx(&SoundBoard::gameplayS2, payoffCheer, true);
    PlaySfx(&SoundBoard::voiceOverS, payoffVoice, true);
    // A little jump of joy of the box with the pizza in it.
    if (auto* box = TransformOf(pizzaBox)) {
        engine::Vec3 s = box->LocalScale();
        // Two yoyo loops go up by 6 percent and back, so the box ends at the scale it had. That
        // takes 0.36 s, well within the 2 s Slicing waits.
        engine::Tweens::Scale(box, s * 1.06f, 0.18f).SetEase(Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
    }
    // This also reaches the listener added in Awake, so the pizza goes into the album here.
    onPayoff.Invoke();
}

engine::Sequence OvenScene::PanelStart() {
    // The shape comes from the dough step and picks the sprites here and in Baking. Without that
    // panel `pizzaNum` keeps the value it had.
    if (auto* dough = DoughCuttingScene::Instance()) pizzaNum = dough->pizzaShape;
    if (auto* topping = PizzaToppingScene::Instance()) {
        if (auto* sauce = topping->pizza.pizzaSauce.Get())
            if (auto* bound = sauce->gameObject()->GetComponent<engine::PolygonCollider2D>()) world().Destroy(bound);
        auto base = SpriteAt(topping->pizzaData.pizzaData, pizzaNum);
        // Both drop markers get the base picture of the chosen shape, so they match the pizza that
        // is dragged to them.
        SetSpriteOf(pizzaBound.Get(), base);
        SetSpriteOf(pizzaSP.Get(), base);
    }
    // A move of zero length puts the wood far to the right at once, ready to slide in after the
    // wait.
    if (auto* wood = TransformOf(pizzaWood)) MoveX(wood, 14, 0);
    co_await Wait(0.3);

    if (auto* wood = TransformOf(pizzaWood)) {
        wood->SetParent(transform(), true);
        if (auto* place = pizzaWoodPos.Get()) {
            wood->SetLocalScale(place->LocalScale());
            MoveX(wood, place->LocalPosition().x, 1);
        }
    }
    if (pizza)
        if (auto* collider = pizza->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    if (auto* o = TransformOf(oven)) MoveX(o, -3.26f, 1);
    co_await Wait(1);

    if (auto* door = TransformOf(ovenDoor)) Rotate(door, {-115, 0, 0}, 0.5f);
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::ovenDoorOpen, true);
    PlayVoiceOver();
    HintHand::Due(world(), gameObject(), HintAction::DragTo(pizza.Get(), oven.Get()));
}

// From the call to the hint for the next drag this takes 8.2 s, of which 5 are the bake itself.
// Most tweens are waited out in full, but near the end two of them overlap.
engine::Sequence OvenScene::Baking() {
    auto* doorSprite = ovenDoor ? ovenDoor->GetComponent<engine::SpriteRenderer>() : nullptr;
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::pizzaPlacingOven, false);
    // The door stays on this layer for the whole bake and returns to "Default" once it has opened
    // again.
    if (doorSprite) doorSprite->sortingLayerName = "Dragging";
    // As a child of the oven the pizza travels with it to the middle and, later, back to the side.
    if (auto* p = TransformOf(pizza)) p->SetParent(TransformOf(oven), true);
    if (auto* wood = TransformOf(pizzaWood)) MoveX(wood, 14.5f, 0.3f);
    if (auto* o = TransformOf(oven)) MoveX(o, 0, 0.5f).SetEase(Ease::Flash);
    co_await Wait(0.5);

    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::ovenDoorClose, true);
    if (auto* door = TransformOf(ovenDoor)) Rotate(door, {0, 0, 0}, 0.5f).SetEase(Ease::OutBack);
    co_await Wait(0.5);

    if (auto* knob = TransformOf(ovenButton)) Rotate(knob, {0, 0, -90}, 0.5f);
    co_await Wait(0.5);

    // The baked pictures must be chosen before the fades begin, or the wrong shape could come into
    // view.
    if (auto* baked = pizzaBaked.Get()) baked->SetSprite(SpriteAt(pizzaBakedSpirtes, pizzaNum));
    if (auto* top = pizzaBakedTopLayer.Get()) top->SetSprite(SpriteAt(pizzaBakedTopSprites, pizzaNum));
    FadeSprite(pizzaBaked.Get(), 1, 5);
    // The raw picture fades out while the baked one fades in. Its renderer keeps the sprite, which
    // LeaveBite and ScatterCrumbs later use as the pizza's outline.
    FadeSprite(pizza ? pizza->GetComponent<engine::SpriteRenderer>() : nullptr, 0, 5);
    PlaySfx(&SoundBoard::loopS, &SoundBoard::pizzaBaking, false);
    FadeSprite(pizzaBakedTopLayer.Get(), 1, 5);
    if (auto* particles = pizzaParticle.Get()) particles->Play();
    // The knob turns back over the same 5 s as the fades, so it reads as a timer running down.
    if (auto* knob = TransformOf(ovenButton)) Rotate(knob, {0, 0, 0}, 5);
    if (auto* hum = DesignerTween(oven)) hum->Play();
    co_await Wait(5);

    // Stopped on the channel itself: the switch for effects may have changed
    // meanwhile, and the hum must end either way.
    StopSfx(&SoundBoard::loopS);
    if (auto* hum = DesignerTween(oven)) hum->Pause();
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::ovenDoorOpen, true);
    if (auto* door = TransformOf(ovenDoor)) Rotate(door, {-115, 0, 0}, 0.5f).SetEase(Ease::OutBack);
    co_await Wait(0.5);

    if (doorSprite) doorSprite->sortingLayerName = "Default";
    RearmPizzaDrag();
    Show(pizzaBox, true);
    if (auto* wood = TransformOf(pizzaWood)) MoveX(wood, 14.5f, 0.5f);
    co_await Wait(0.5);

    if (auto* o = TransformOf(oven)) MoveX(o, -3.26f, 0.5f);
    // Shorter than the oven's move on purpose of overlap: the wood sets off with 0.3 s of that
    // move left, and the 0.5 s wait after it covers both.
    co_await Wait(0.2);

    if (auto* wood = TransformOf(pizzaWood)) MoveX(wood, 3.11f, 0.5f);
    co_await Wait(0.5);

    // Done when the oven has come to rest, so that the pizza is no longer carried along when the
    // oven leaves in Serving.
    if (auto* p = TransformOf(pizza)) p->SetParent(transform(), true);
    if (engine::Transform* spot = pizzaBound.Get())
        HintHand::Due(world(), gameObject(), HintAction::DragTo(pizza.Get(), spot->gameObject()));
}

// Reuses the pizza's Drag for a second trip, from the oven to `pizzaBound`: the state left by the
// first drop is cleared and the targets are replaced. Without a Drag only the collider is added.
void OvenScene::RearmPizzaDrag() {
    GameObject* p = pizza.Get();
    if (!p) return;
    p->AddComponent<engine::PolygonCollider2D>();
    auto* drag = p->GetComponent<Drag>();
    if (!drag) return;
    drag->isInBound = false;
    drag->isComplete = false;
    if (auto* bound = pizzaBound.Get()) drag->boundObj = bound->gameObject();
    drag->boundPos = pizzaBound;
    drag->scenePos = pizzaSP;
    drag->startScale = {0.56f, 0.56f, 0};
    engine::Ref<OvenScene> self(this);
    // Added beside any listeners the first trip had. Should one of them call BakePizza again,
    // `isPizzaBaked` turns it away.
    drag->onComplete.AddListener([self] {
        if (auto* oven = self.Get()) oven->EatPizza();
    });
}

engine::Sequence OvenScene::Serving() {
    HintHand::Done(world(), gameObject());
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::pizzaPlacingBox, false);
    co_await Wait(0.5);

    if (auto* particles = pizzaParticle.Get()) particles->Stop();
    if (auto* p = TransformOf(pizza)) {
        // On the wood the pizza shares its slide to the middle and its return to scale 1, and it
        // is free of the oven, which leaves next.
        p->SetParent(TransformOf(pizzaWood), true);
        // The Drag goes before eating starts, so that a press on the pizza leaves a bite and does
        // not pick it up.
        if (auto* drag = p->gameObject()->GetComponent<Drag>()) world().Destroy(drag);
    }
    if (auto* o = TransformOf(oven)) MoveX(o, -15, 0.5f).SetEase(Ease::InQuad);
    co_await Wait(0.5);

    if (auto* wood = TransformOf(pizzaWood)) {
        MoveX(wood, 0, 0.5f);
        engine::Tweens::Scale(wood, 1, 0.5f);
    }
    PlaySfx(&SoundBoard::gameplayS2, &SoundBoard::pizzaBoxZoom, true);
    if (pizza)
        if (auto* animation = pizza->GetComponent<engine::Animation>()) animation->Play();
    co_await Wait(1);

    canEat = true;
    Show(ovenUi, true);
    HintHand::Due(world(), gameObject(), HintAction::TapOn(pizza.Get(), {0.5f, 0.5f, 0}));
}

engine::Sequence OvenScene::Boxing() {
    HintHand::Done(world(), gameObject());
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::pizzaPlacingBox, false);
    co_await Wait(0.5);

    // Put in the box before the box moves, so the pizza slides with it and later shares its jump
    // in StartPayoff.
    if (auto* p = TransformOf(pizza)) p->SetParent(TransformOf(pizzaBox), true);
    if (auto* o = TransformOf(oven)) MoveX(o, -14, 0.5f).SetEase(Ease::InQuad);
    co_await Wait(0.3);

    if (auto* box = TransformOf(pizzaBox)) MoveX(box, 0, 0.5f);
    co_await Wait(1);

    PlaySfx(&SoundBoard::gameplayS2, &SoundBoard::pizzaBoxZoom, true);
    // Against the size of 5 that Slicing returns to, 2.65 shows everything about 1.9 times as
    // large. The z of -10 is the same in both moves.
    ZoomCamera(world(), 2.65f, {0, -1.55f, -10}, 1);
    co_await Wait(1);

    if (auto* particles = pizzaParticle.Get()) particles->Stop();
    Show(pizzaCutter, true);
    if (auto* cutter = TransformOf(pizzaCutter)) MoveX(cutter, 2.52f, 0.5f).SetEase(Ease::OutBack);
    co_await Wait(0.5);

    PlayVoiceOver();
    HintHand::Due(world(), gameObject(), HintAction::TapOn(pizzaCutter.Get()));
}

engine::Sequence OvenScene::Slicing() {
    HintHand::Done(world(), gameObject());
    // Gives null for an index past the end as well as for a component that is gone. Being called
    // afresh after each wait, it does not hold on to an old pointer.
    auto cutLine = [this](size_t i) { return i < pizzaCutLines.size() ? pizzaCutLines[i].Get() : nullptr; };
    engine::Transform* cutter = TransformOf(pizzaCutter);
    if (pizza) pizza->AddComponent<engine::PolygonCollider2D>();
    if (cutter) Move(cutter, {0, -0.5f, 0}, 1);
    co_await Wait(1);

    // The line is switched on only when the cutter stands at the start of its run, so the approach
    // leaves no stroke.
    if (auto* line = cutLine(0)) line->gameObject()->SetActive(true);
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::pizzaCutting, false);
    if (cutter) Move(cutter, {0, -3.5f, 0}, 1);
    co_await Wait(1);

    // Destroys the component and not its object: the cutter can now move away without drawing, and
    // the finished stroke remains for the album.
    if (auto* line = cutLine(0)) world().Destroy(line);
    if (cutter) Rotate(cutter, {0, 0, 0}, 0.5f);
    co_await Wait(0.5);

    // The second run starts level with its end, so the cut goes straight
    // across through the crossing with the first run instead of slanting.
    if (cutter) Move(cutter, {2, -2.25f, 0}, 1);
    co_await Wait(1);

    if (auto* line = cutLine(1)) line->gameObject()->SetActive(true);
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::pizzaCutting, false);
    // Runs from x = 2 to -2 at a height of -2.25, which lies between the -0.5 and -3.5 of the
    // first run, so the two strokes cross at (0, -2.25).
    if (cutter) Move(cutter, {-2, -2.25f, 0}, 1);
    co_await Wait(1);

    if (auto* line = cutLine(1)) world().Destroy(line);
    if (cutter) {
        Rotate(cutter, {0, 0, -85}, 0.5f);
        MoveX(cutter, 3.31f, 0.5f);
    }
    // The 2 s before the lid closes are the pizza's own moment.
    StartPayoff();
    co_await Wait(2);

    if (auto* lid = pizzaBoxClose.Get()) {
        // The order is raised along with the change of picture, so that the closed lid is drawn
        // above what has a lower order in its layer.
        lid->sortingOrder = 120;
        lid->SetSprite(pizzaBoxCloseSprite);
    }
    ZoomCamera(world(), 5, {0, 0, -10}, 1);
    if (auto* gc = GameController::Instance()) {
        Show(gc->completeBtn, true);
        HintHand::Due(world(), gameObject(), HintAction::TapOn(gc->completeBtn.Get()));
    }
}

// State that the sequences set themselves, such as `canEat`, `isPizzaBaked` and `pizzaNum`, is not
// registered.
ENGINE_REGISTER_COMPONENT(OvenScene) {
    t.Field("pizzaWood", &OvenScene::pizzaWood);
    t.Field("oven", &OvenScene::oven);
    t.Field("ovenDoor", &OvenScene::ovenDoor);
    t.Field("ovenButton", &OvenScene::ovenButton);
    t.Field("pizza", &OvenScene::pizza);
    t.Field("pizzaParticle", &OvenScene::pizzaParticle);
    t.Field("pizzaWoodPos", &OvenScene::pizzaWoodPos);
    t.Field("pizzaBox", &OvenScene::pizzaBox);
    t.Field("pizzaSP", &OvenScene::pizzaSP);
    t.Field("pizzaBound", &OvenScene::pizzaBound);
    t.Field("pizzaCutter", &OvenScene::pizzaCutter);
    t.Field("pizzaBaked", &OvenScene::pizzaBaked);
    t.Field("pizzaBakedTopLayer", &OvenScene::pizzaBakedTopLayer);
    t.Field("pizzaBakedSpirtes", &OvenScene::pizzaBakedSpirtes);
    t.Field("pizzaBakedTopSprites", &OvenScene::pizzaBakedTopSprites);
    t.Field("pizzaCutLines", &OvenScene::pizzaCutLines);
    t.Field("pizzaBoxClose", &OvenScene::pizzaBoxClose);
    t.Field("pizzaBoxCloseSprite", &OvenScene::pizzaBoxCloseSprite);
    t.Field("depthMask", &OvenScene::depthMask);
    t.Field("clearableParent", &OvenScene::clearableParent);
    t.Field("ovenUi", &OvenScene::ovenUi);
    t.Field("payoffCheer", &OvenScene::payoffCheer);
    t.Field("payoffVoice", &OvenScene::payoffVoice);
    t.Field("payoffConfetti", &OvenScene::payoffConfetti);
    t.Field("onPayoff", &OvenScene::onPayoff);
    t.Operation("BakePizza", &OvenScene::BakePizza);
    t.Operation("EatPizza", &OvenScene::EatPizza);
    t.Operation("PizzaCuttingInBox", &OvenScene::PizzaCuttingInBox);
    t.Operation("CutPizza", &OvenScene::CutPizza);
    t.Operation("ClearEating", &OvenScene::ClearEating);
}

}  // namespace game
