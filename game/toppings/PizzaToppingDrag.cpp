#include "game/toppings/PizzaToppingDrag.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiSystem.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/toppings/PizzaToppingScene.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void PizzaToppingDrag::Start() { StartSequence(SetUp()); }

engine::Sequence PizzaToppingDrag::SetUp() {
    auto* s = gameObject()->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    source = s;
    // The topping step adds the sauce outline in its own set-up, in this frame.
    co_await engine::EndOfFrame();
    layerId = 21;
    if (auto* scene = PizzaToppingScene::Instance())
        if (auto* sauce = scene->pizza.pizzaSauce.Get())
            boundaryCollider = sauce->gameObject()->GetComponent<engine::PolygonCollider2D>();
}

void PizzaToppingDrag::Update() {
    if (!canTopping) return;
    engine::World& w = world();
    engine::Input& in = w.input();
    engine::Camera* camera = engine::Camera::Main(w);
    if (!camera) return;
    const Vec2 p = camera->ScreenToWorldPoint(in.PointerPosition()).xy();
    const auto now = static_cast<float>(w.time().time);

    // A press on a screen-space control (a button, the parental gate over the
    // pizza) is the control's, not a scatter under it.
    if (in.GetPointerDown() && !w.ui().IsPointerOverControl(in.PointerPosition())) {
        isDragging = true;
        if (Fits(p)) {
            if (auto* hand = handIndication.Get()) hand->SetActive(false);
            lastInstantiateTime = now;
            lastPosition = p;
            DropPiece(p);
        }
    }
    if (in.GetPointer() && isDragging) {
        const Vec2 q = changeLayerId ? p : p + kCheeseOffset;
        if (Fits(q) && now - lastInstantiateTime >= instantiateInterval &&
            engine::Distance(lastPosition, q) >= positionThreshold) {
            DropPiece(q);
            lastInstantiateTime = now;
            lastPosition = q;
        }
    }
    if (in.GetPointerUp() && isDragging) isDragging = false;
}

float PizzaToppingDrag::PieceRadius() const {
    const engine::GameObject* tpl = pizzaToppingTemplate.Get();
    const auto* sr = tpl ? tpl->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr || !sr->sprite) return 0;
    const engine::Rect r = sr->LocalRect();
    Vec3 scale = tpl->transform()->LocalScale();
    if (const engine::Transform* parent = parentObj.Get()) {
        const Vec3 s = parent->LossyScale();
        scale = {scale.x * s.x, scale.y * s.y, scale.z};
    }
    // The art leaves a margin round each piece; the outline test needs the body only.
    constexpr float kBody = 0.4f;
    return kBody * std::min(r.w * std::fabs(scale.x), r.h * std::fabs(scale.y));
}

bool PizzaToppingDrag::Fits(Vec2 point) const {
    const engine::PolygonCollider2D* boundary = boundaryCollider.Get();
    if (!boundary || !boundary->OverlapPoint(point)) return false;
    // The pivot alone would let a piece hang over the crust; pieces turn at
    // random, so the whole circle of the piece has to be on the sauce.
    const float radius = PieceRadius();
    if (radius <= 0) return true;
    constexpr int kRing = 8;
    for (int i = 0; i < kRing; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / kRing;
        if (!boundary->OverlapPoint({point.x + radius * std::cos(a), point.y + radius * std::sin(a)})) return false;
    }
    return true;
}

void PizzaToppingDrag::DropPiece(Vec2 point) {
    PlaySfx(source.Get(), changeLayerId ? &SoundBoard::otherTopping : &SoundBoard::chesseTopping, false);
    const float angle = world().random().Range(0.0f, 360.0f);
    const engine::GameObject* tpl = pizzaToppingTemplate.Get();
    if (!tpl) return;
    engine::GameObject* piece =
        world().Instantiate(tpl, {point.x, point.y, 0}, engine::Quat::FromEuler({0, 0, angle}), parentObj.Get());
    // Templates wait inactive in the scene; their copies are the pieces.
    piece->SetActive(true);
    engine::Tweens::MoveY(piece->transform(), point.y, 0.3f).From(point.y + 0.3f).SetEase(engine::Ease::OutQuad);
    if (changeLayerId) {
        if (auto* sr = piece->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = layerId;
        if (auto* scene = PizzaToppingScene::Instance()) scene->OnScattered();
    } else {
        HintHand::Progress(world());
    }
}

ENGINE_REGISTER_COMPONENT(PizzaToppingDrag) {
    t.Field("pizzaToppingTemplate", &PizzaToppingDrag::pizzaToppingTemplate);
    t.Field("instantiateInterval", &PizzaToppingDrag::instantiateInterval);
    t.Field("positionThreshold", &PizzaToppingDrag::positionThreshold);
    t.Field("parentObj", &PizzaToppingDrag::parentObj);
    t.Field("changeLayerId", &PizzaToppingDrag::changeLayerId);
    t.Field("handIndication", &PizzaToppingDrag::handIndication);
    t.Field("canTopping", &PizzaToppingDrag::canTopping);
}

}  // namespace game
