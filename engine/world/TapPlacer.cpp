/*
 * Turns two taps into a drag by rewriting the primary pointer that the rest of the frame reads.
 * Step runs the states: a press on a placeable object makes it a candidate, a release in place
 * takes it, and the next press elsewhere is hidden while aiming. Start then fixes the target, and
 * from the following Step on Play feeds a press, a glide and a release, one pointer state per
 * frame. The object is held by reference and may vanish between frames, so it is checked before
 * use.
 */
#include "engine/world/TapPlacer.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TapToPlace.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool OnControl(World& world, Vec2 screen) {
    for (Graphic* g = world.ui().RaycastTop(screen); g;) {
        // Only the topmost graphic counts: a picture with no enabled control on it or above it in
        // the tree does not stop the tap.
        for (Transform* t = g->transform(); t; t = t->Parent())
            if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->Enabled()) return true;
        break;
    }
    return false;
}

}  // namespace

GameObject* TapPlacer::Taken() const {
    return state_ == State::Taken || state_ == State::Aiming ? object_.Get() : nullptr;
}

bool TapPlacer::Ready(GameObject* go) const {
    if (!go || go->IsDestroyQueued() || !go->ActiveInHierarchy()) return false;
    if (auto* tap = go->GetComponent<TapToPlace>(); !tap || !tap->Enabled()) return false;
    // Presses find objects through physics, so without an enabled collider the played press could
    // not reach this one.
    for (Collider* c : go->GetComponents<Collider>())
        if (c->Enabled()) return true;
    return false;
}

// A null reason drops the object without a log line.
void TapPlacer::Drop(const char* why) {
    if (GameObject* go = object_.Get(); go && why)
        world_.log().Write(std::string("Tap let go of ") + go->Name() + " (" + why + ")");
    object_.Reset();
    state_ = State::Idle;
}

void TapPlacer::Start(Vec2 screen) {
    Camera* camera = Camera::Main(world_);
    if (!camera || !object_.Get()) return Drop(nullptr);
    // Fixed in world space at the tap, so a camera that moves during the glide does not shift the
    // goal.
    spot_ = camera->ScreenToWorldPoint(screen);
    elapsed_ = 0;
    frame_ = 0;
    state_ = State::Playing;
    world_.log().Write("Tap placing " + object_->Name());
}

bool TapPlacer::Aim(GameObject& go) {
    // Pressed where it was taken; if it has moved since (a tween still
    // carrying it home), at its pivot or the middle of its picture instead.
    Vec3 pivot = go.transform()->Position();
    // Asks for the object a press would really get, so a spot covered by another collider fails
    // even inside this object's own.
    auto reaches = [&](Vec3 at) {
        Collider* c = world_.physics().PressTargetAt(at.xy());
        return c && c->gameObject() == &go;
    };
    if (!reaches(pivot + grab_)) {
        std::optional<Bounds> box = FirstRendererBounds(go);
        if (reaches(pivot)) grab_ = {};
        else if (box && reaches(box->center)) grab_ = box->center - pivot;
        else return false;
        grab_.z = 0;
    }
    auto* tap = go.GetComponent<TapToPlace>();
    from_ = pivot + grab_;
    // The grab offset is in both ends, so the pivot lands on the spot, not the finger. With pivot
    // (1, 1), grab (0.2, 0), spot (5, 3) and no finger offset, the finger goes from (1.2, 1) to
    // (5.2, 3).
    to_ = spot_ + grab_ + Vec3{tap ? tap->fingerOffset.x : 0, tap ? tap->fingerOffset.y : 0, 0};
    from_.z = to_.z = 0;
    return true;
}

void TapPlacer::Play() {
    Camera* camera = Camera::Main(world_);
    GameObject* go = object_.Get();
    Input& in = world_.input();
    if (!camera || !go) {
        // The object went while being carried: let go where the finger was.
        in.ReplacePrimary(false, false, true, in.PointerPosition());
        return Drop(nullptr);
    }
    auto* tap = go->GetComponent<TapToPlace>();
    // The floor of 0.05 seconds also keeps the division by glide below away from zero.
    const float glide = tap ? std::max(tap->glide, 0.05f) : 0.4f;
    const bool strokes = tap && tap->strokes;
    const float total = glide + (strokes ? kRubTime : 0);
    // Aimed on the first frame of the drag and not in Start, so the press uses where the object is
    // now.
    if (frame_ == 0 && !Aim(*go)) {
        in.ReplacePrimary(false, false, false, in.PointerPosition());
        return Drop("out of reach");
    }
    Vec3 at;
    bool down = frame_ == 0, up = false;
    if (frame_ > 0) elapsed_ += world_.time().deltaTime;
    if (frame_ == 0) {
        at = from_;
    } else if (elapsed_ >= total && frame_ > 1) {
        at = to_;
        up = true;
    } else if (elapsed_ < glide) {
        // Eased like a hand: quick off, gentle landing.
        float t = static_cast<float>(elapsed_ / glide);
        // Halfway through the time, t = 0.5 gives e = 0.75, so three quarters of the way is done.
        float e = 1 - (1 - t) * (1 - t);
        at = from_ + (to_ - from_) * e;
    } else {
        float t = static_cast<float>((elapsed_ - glide) / kRubTime);
        float a = t * 2 * kPi;
        // A closed loop from to_ and back: halfway through, the finger is kRubRadius above it, and
        // at a quarter it is kRubRadius to the side and half that up.
        at = to_ + Vec3{kRubRadius * std::sin(a), kRubRadius * (1 - std::cos(a)) * 0.5f, 0};
    }
    ++frame_;
    Vec3 screen = camera->WorldToScreenPoint(at);
    in.ReplacePrimary(down, !up, up, screen.xy());
    if (!up) return;
    // A stroking tool stays taken, so the next tap plays another stroke without taking it again.
    if (strokes && Ready(go)) {
        state_ = State::Taken;
    } else {
        world_.log().Write("Tap placed " + go->Name());
        object_.Reset();
        state_ = State::Idle;
    }
}

void TapPlacer::Step() {
    Input& in = world_.input();
    if (state_ == State::Playing) return Play();
    // Comes before the press is read, so a press in this same frame is handled as if nothing were
    // taken.
    if ((state_ == State::Taken || state_ == State::Aiming) && !Ready(object_.Get())) Drop(nullptr);

    const Vec2 p = in.PointerPosition();
    if (in.GetPointerDown()) {
        Camera* camera = Camera::Main(world_);
        Collider* hit = camera ? world_.physics().PressTargetAt(camera->ScreenToWorldPoint(p).xy()) : nullptr;
        GameObject* hitObject = hit ? hit->gameObject() : nullptr;
        auto* tap = hitObject ? hitObject->GetComponent<TapToPlace>() : nullptr;
        // A control drawn over the object has the press (a button over the pizza
        // is a press on the button), so the object is not taken by it.
        const bool onControl = OnControl(world_, p);
        const bool placeable = tap && tap->Enabled() && !onControl;
        if (state_ == State::Taken && !onControl && !placeable) {
            // Where the taken object goes: kept from the game until it is known to be a tap.
            state_ = State::Aiming;
            pressScreen_ = p;
            cancelled_ = false;
            in.ReplacePrimary(false, false, false, p);
            return;
        }
        // Pressing the taken object again does not drop it; if no control covers it, it becomes a
        // candidate once more and can still be dragged by hand.
        if (state_ == State::Taken && hitObject != object_.Get()) Drop("another press");
        if (placeable && camera) {
            state_ = State::Candidate;
            object_ = hitObject;
            pressScreen_ = p;
            Vec3 pivot = hitObject->transform()->Position();
            Vec3 pressed = camera->ScreenToWorldPoint(p);
            // Held at the pivot when the collider covers it, so the pivot lands on the tap.
            grab_ = hit->HitsPointer(pivot.xy()) ? Vec3{} : pressed - pivot;
            grab_.z = 0;
        } else if (state_ == State::Candidate) {
            state_ = State::Idle;
        }
        return;
    }

    if (state_ == State::Aiming) {
        // Stays set for the rest of the press: coming back within the slop does not make it a tap
        // again.
        if (Distance(p, pressScreen_) > kTapSlop) cancelled_ = true;
        if (in.GetPointerUp()) {
            // The press was hidden, so its release is hidden too; otherwise the game would see a
            // release without a press.
            in.ReplacePrimary(false, false, false, p);
            if (cancelled_) return Drop("dragged elsewhere");
            return Start(p);
        }
        in.ReplacePrimary(false, false, false, p);
        return;
    }

    if (state_ == State::Candidate) {
        if (Distance(p, pressScreen_) > kTapSlop) {
            // A real drag: the object's own script has it.
            object_.Reset();
            state_ = State::Idle;
        } else if (in.GetPointerUp()) {
            // The game saw this press, and its response may have disabled or destroyed the object.
            if (Ready(object_.Get())) {
                state_ = State::Taken;
                world_.log().Write("Tap took " + object_->Name());
            } else {
                Drop(nullptr);
            }
        }
    }
}

}  // namespace engine
