/*
 * Runs the board part of the dough step as a chain of timed moves, each link started from outside
 * by a registered operation or by DoughClicker. SetDoughOnBoard() brings the board in and switches
 * the clicker on, ShapeSelectionPanel() offers the shapes, SelectShape() brings the cutter, and
 * SetShape() starts the cut that ends in EnableNextScene(). `pizzaShape` carries the choice from
 * SelectShape() to the later pictures. The flags `shapeChosen_` and `cutting_` let the last two
 * links run only once.
 */
#include "game/dough/DoughCuttingScene.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/Drag.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/toppings/PizzaToppingScene.h"

namespace game {

using engine::Wait;
namespace tw = engine::Tweens;

namespace {
// The cutter's own clips, on the shared channel; a clip content left out plays nothing.
void PlayOnChannel(const engine::AudioClipPtr& clip) {
    if (clip) PlaySfx(&SoundBoard::gameplayS1, clip, false);
}
}  // namespace

void DoughCuttingScene::Awake() {
    instance = this;
    if (engine::Camera* camera = engine::Camera::Main(world())) {
        engine::Transform* t = camera->transform();
        engine::Vec3 p = t->Position();
        // Only the height is reset; x and z stay as the scene has them.
        t->SetPosition({p.x, 0, p.z});
    }
}

void DoughCuttingScene::Start() {
    PlayVoiceOver();
    if (engine::GameObject* b = bg.Get()) {
        engine::Vec3 p = b->transform()->Position();
        b->transform()->SetPosition({p.x, bgYPos, p.z});
    }
}

void DoughCuttingScene::SetDoughOnBoard() { StartSequence(DoughToBoard()); }

engine::Sequence DoughCuttingScene::DoughToBoard() {
    engine::SpriteRenderer* d = dough.Get();
    engine::GameObject* b = board.Get();
    // As a child of the board the dough travels with each later board move, and its own exit can
    // be given in board coordinates.
    if (d && b) d->transform()->SetParent(b->transform(), true);
    if (auto* a = d ? d->gameObject()->GetComponent<engine::Animation>() : nullptr) {
        if (auto* fall = a->GetClip("BowlFloor")) fall->wrapMode = engine::WrapMode::Once;
        a->Play();
    }
    co_await Wait(0.5);
    // The references are asked again after each wait, since an object may have gone in the
    // meantime. The bowl leaves while the board comes in.
    if (engine::GameObject* bw = bowl.Get()) tw::MoveX(bw->transform(), -14.5f, 0.6f);
    Show(doughClicker, true);
    PlayVoiceOver();
    if (engine::GameObject* bd = board.Get()) tw::MoveX(bd->transform(), 0, 0.5f).SetEase(engine::Ease::OutQuad);
}

void DoughCuttingScene::FadeShapeSelection(float alpha, bool hideAfter) {
    engine::GameObject* panel = shapeSelection.Get();
    if (!panel) return;
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    // A panel that cannot fade is simply switched off at once when it should hide.
    if (!group) {
        if (hideAfter) panel->SetActive(false);
        return;
    }
    // The fade starts from the alpha the group has now, so it also works when an earlier fade was
    // cut short.
    engine::Tween fade = tw::Value(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, 0.5f);
    // The outline waits for the end of the fade, so it does not show under the buttons.
    // SelectShape() has stored `pizzaShape` by then.
    if (hideAfter)
        fade.OnComplete([this] {
            Show(shapeSelection, false);
            if (engine::SpriteRenderer* outline = shapeInidcation.Get()) {
                outline->gameObject()->SetActive(true);
                outline->sprite = SpriteAt(shapeIndicationSprites, pizzaShape);
            }
        });
}

void DoughCuttingScene::ShapeSelectionPanel() {
    PlayVoiceOver();
    Show(shapeSelection, true);
    // Any shape will do: the hand shows the first.
    HintHand::Due(world(), gameObject(), HintAction::TapOn(Child(shapeSelection.Get(), 0)));
    FadeShapeSelection(1, false);
}

void DoughCuttingScene::SelectShape(int id) {
    // One choice per pizza: a second tap while the buttons fade would stack
    // the moves, the voice-overs and the cutter's colliders.
    if (shapeChosen_ || id < 0 || id >= static_cast<int>(shapeSprites.size())) return;
    shapeChosen_ = true;
    // This one index also picks the outline, the cut base and the leftover dough, so all four
    // picture lists must keep the same order. The range check above covers `shapeSprites` only.
    pizzaShape = id;
    engine::SpriteRenderer* cutter = shape.Get();
    if (cutter) {
        cutter->sprite = shapeSprites[id];
        // A collider that is already there is kept as it is; only a cutter without one gets a new
        // box.
        if (!cutter->gameObject()->GetComponent<engine::BoxCollider2D>())
            cutter->gameObject()->AddComponent<engine::BoxCollider2D>();
    }
    // Board and cutter end side by side, at x 2.74 and -4.83. The cutter starts 0.2 s later and so
    // arrives at 0.7 s, after the board at 0.5 s.
    if (engine::GameObject* b = board.Get()) tw::MoveX(b->transform(), 2.74f, 0.5f).SetEase(engine::Ease::OutQuad);
    if (cutter) tw::MoveX(cutter->transform(), -4.83f, 0.5f).SetDelay(0.2f);
    PlayVoiceOver();
    if (auto* drag = cutter ? cutter->gameObject()->GetComponent<Drag>() : nullptr) {
        PlayOnChannel(drag->downClip);
        HintHand::Due(world(), gameObject(), HintAction::DragTo(cutter->gameObject(), drag->boundObj.Get()));
    }
    FadeShapeSelection(0, true);
    StartSequence(TraceOutlinesAhead(id));
}

engine::Sequence DoughCuttingScene::TraceOutlinesAhead(int shape) {
    // The topping step fits its sauce card, colliders and mask to the chosen
    // shape's outlines, each traced from a picture of some 500 px: done here,
    // one a frame while the cutter comes, they are not all in that step's
    // first frame.
    auto* toppings = world().FindObjectOfType<PizzaToppingScene>(true);
    // The tracing only prepares work, so without a topping step there is nothing to do and the
    // cutting goes on as usual.
    if (!toppings) co_return;
    for (const engine::SpritePtr& sprite : toppings->OutlinedFor(shape)) {
        // The wait comes before each picture, so even the first is traced a frame after the tap,
        // and four pictures take four frames. An empty entry still uses its frame.
        co_await engine::NextFrame();
        if (sprite) sprite->GetOutline();
    }
}

void DoughCuttingScene::SetShape() {
    // A second drop would run two cuts over the same objects and ask for the next step twice. The
    // flag is not cleared again.
    if (cutting_) return;
    cutting_ = true;
    HintHand::Done(world(), gameObject());
    StartSequence(Cut());
}

// One fixed timeline of 4.4 s from drop to next step: press, swap the pictures, lift, carry off
// the leftover dough, send the cutter away, centre the board. Tweens return at once, so the waits
// alone set the order; whoever changes a tween's length must check the wait after it.
engine::Sequence DoughCuttingScene::Cut() {
    if (engine::SpriteRenderer* outline = shapeInidcation.Get()) outline->gameObject()->SetActive(false);
    co_await Wait(0.5);
    if (engine::SpriteRenderer* cutter = shape.Get()) {
        tw::ScaleY(cutter->transform(), 0.76f, 0.5f);
        tw::MoveY(cutter->transform(), cutter->transform()->Position().y - 0.25f, 0.5f);
        if (auto* drag = cutter->gameObject()->GetComponent<Drag>()) PlayOnChannel(drag->boundClip);
    }
    // Shorter than the 0.5 s press on purpose of the timing: the pictures change 0.1 s before the
    // cutter is fully down, at 0.9 s in all.
    co_await Wait(0.4);
    if (engine::SpriteRenderer* d = dough.Get()) d->sprite = SpriteAt(shapeCutDoughSprites, pizzaShape);
    if (engine::SpriteRenderer* base = shapeCut.Get()) {
        base->sprite = SpriteAt(shapeCutSprites, pizzaShape);
        // The cut base joins the board so that it rides along when the board returns to the
        // centre. The dough is its sibling there and can leave without it.
        if (engine::GameObject* b = board.Get()) base->transform()->SetParent(b->transform(), true);
        base->gameObject()->SetActive(true);
    }
    // The press has 0.1 s left, so the cutter stays down for about 0.4 s before it rises.
    co_await Wait(0.5);
    if (engine::SpriteRenderer* cutter = shape.Get()) {
        tw::ScaleY(cutter->transform(), 1, 0.5f);
        // Goes to y 0 itself, not back by the 0.25 it sank, so it ends at the same height wherever
        // it was dropped. The wait below matches this longer tween, not the 0.5 s scaling.
        tw::MoveY(cutter->transform(), 0, 0.8f);
    }
    co_await Wait(0.8);
    // Local moves, because the board stands at x 2.74 now: the leftover dough first rises to 1
    // above the board's origin, then slides off to the right and uncovers the base.
    if (engine::SpriteRenderer* d = dough.Get()) tw::MoveLocalY(d->transform(), 1, 0.7f);
    co_await Wait(0.7);
    if (engine::SpriteRenderer* d = dough.Get())
        tw::MoveLocalX(d->transform(), 15, 0.5f).SetEase(engine::Ease::InQuart);
    co_await Wait(0.5);
    if (engine::SpriteRenderer* cutter = shape.Get())
        tw::MoveX(cutter->transform(), -14.5f, 0.5f).SetEase(engine::Ease::InQuart);
    co_await Wait(0.5);
    // The board moves only after dough and cutter have gone, and carries just the cut base to the
    // centre.
    if (engine::GameObject* b = board.Get()) tw::MoveX(b->transform(), 0, 0.5f).SetEase(engine::Ease::OutQuad);
    co_await Wait(0.5);
    // Called after the last wait, so the board has come to rest before the advance starts.
    EnableNextScene();
}

ENGINE_REGISTER_COMPONENT(DoughCuttingScene) {
    t.Field("bg", &DoughCuttingScene::bg);
    t.Field("bgYPos", &DoughCuttingScene::bgYPos);
    t.Field("dough", &DoughCuttingScene::dough);
    t.Field("bowl", &DoughCuttingScene::bowl);
    t.Field("board", &DoughCuttingScene::board);
    t.Field("doughClicker", &DoughCuttingScene::doughClicker);
    t.Field("shapeSelection", &DoughCuttingScene::shapeSelection);
    t.Field("shape", &DoughCuttingScene::shape);
    t.Field("shapeSprites", &DoughCuttingScene::shapeSprites);
    t.Field("shapeInidcation", &DoughCuttingScene::shapeInidcation);
    t.Field("shapeIndicationSprites", &DoughCuttingScene::shapeIndicationSprites);
    t.Field("shapeCut", &DoughCuttingScene::shapeCut);
    t.Field("shapeCutSprites", &DoughCuttingScene::shapeCutSprites);
    t.Field("shapeCutDoughSprites", &DoughCuttingScene::shapeCutDoughSprites);
    t.Operation("SetDoughOnBoard", &DoughCuttingScene::SetDoughOnBoard);
    t.Operation("ShapeSelectionPanel", &DoughCuttingScene::ShapeSelectionPanel);
    t.Operation("SelectShape", &DoughCuttingScene::SelectShape);
    t.Operation("SetShape", &DoughCuttingScene::SetShape);
}

}  // namespace game
