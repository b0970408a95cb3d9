/*
 * Shows a hand that acts out the due action once the player has been idle. Due stores an owner and
 * an action; Update counts idle time, and at idleSeconds Show checks the points, turns the picture
 * on and may repeat the voice-over, after which Place animates the picture from shownFor_. A
 * press, Progress or a lost point hides the hand but keeps the action, so the wait starts over,
 * while Clear forgets the action too. Update works only with a live owner, so an action set with a
 * null owner is never shown.
 */
#include "game/common/HintHand.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/common/SoundBoard.h"
#include "game/common/StepSequencer.h"

namespace game {

namespace {

// One loop of the drag picture: press at the start, travel, rest at the end.
constexpr float kPress = 0.3f, kTravel = 1.1f, kRest = 0.5f;
constexpr float kLoop = kPress + kTravel + kRest;

// Eases 0 to 1 with no slope at either end, so movements start and stop gently: 0.25 gives about
// 0.16, and 0.5 gives 0.5. Inputs must already lie within 0 to 1, as nothing is clamped here.
float Smooth(float x) { return x * x * (3 - 2 * x); }

const char* KindName(HintAction::Kind k) {
    switch (k) {
        case HintAction::Kind::Tap: return "tap";
        case HintAction::Kind::Hold: return "hold";
        case HintAction::Kind::Drag: return "drag";
    }
    return "tap";
}

}  // namespace

HintAction HintAction::TapOn(engine::GameObject* at, engine::Vec3 offset) {
    HintAction a;
    a.kind = Kind::Tap;
    a.from = at;
    a.fromOffset = offset;
    return a;
}

HintAction HintAction::HoldOn(engine::GameObject* at, engine::Vec3 offset) {
    HintAction a = TapOn(at, offset);
    a.kind = Kind::Hold;
    return a;
}

HintAction HintAction::DragTo(engine::GameObject* from, engine::GameObject* to, engine::Vec3 fromOffset,
                              engine::Vec3 toOffset) {
    HintAction a = TapOn(from, fromOffset);
    a.kind = Kind::Drag;
    a.to = to;
    a.toOffset = toOffset;
    return a;
}

HintHand* HintHand::Of(engine::World& world) { return world.FindObjectOfType<HintHand>(true); }

void HintHand::Due(engine::World& world, engine::GameObject* owner, HintAction action) {
    if (HintHand* h = Of(world)) h->SetDue(owner, std::move(action));
}

void HintHand::Done(engine::World& world, const engine::GameObject* owner) {
    HintHand* h = Of(world);
    if (!h || !h->HasAction()) return;
    // A step that finishes late cannot end an action that another owner has since asked for.
    if (owner && h->Owner() != owner) return;
    h->Clear("done");
}

void HintHand::Progress(engine::World& world) {
    if (HintHand* h = Of(world)) {
        h->idle_ = 0;
        h->Hide("progress");
    }
}

void HintHand::Awake() {
    // showing_ is still false here, so Hide would return early; the picture is switched off
    // directly.
    if (auto* picture = hand.Get()) picture->SetActive(false);
}

void HintHand::SetDue(engine::GameObject* owner, HintAction action) {
    Hide("next");
    owner_ = owner;
    action_ = std::move(action);
    idle_ = 0;
}

void HintHand::Clear(const std::string& why) {
    Hide(why);
    owner_.Reset();
    action_ = {};
}

void HintHand::OnDisable() { Clear("gone"); }

void HintHand::Update() {
    engine::GameObject* owner = owner_.Get();
    if (!owner) {
        if (HasAction() || showing_) Clear("gone");
        return;
    }
    // The panel that asked was left (the sequencer moved on, or home).
    if (!owner->ActiveInHierarchy()) {
        Clear("left");
        return;
    }
    // The idle clock is held at zero for as long as a press lasts, so the wait runs from the
    // release and not from the touch.
    if (world().input().GetPointer() || world().input().FingerDown()) {
        idle_ = 0;
        Hide("press");
        return;
    }
    const auto dt = static_cast<float>(world().time().deltaTime);
    if (!showing_) {
        idle_ += dt;
        if (idle_ < idleSeconds) return;
        Show();
        // Show may refuse because a point cannot be found. idle_ then stays past the limit, so it
        // is tried again on each idle frame until it succeeds.
        if (!showing_) return;
    } else {
        shownFor_ += dt;
    }
    Place(shownFor_);
}

void HintHand::Show() {
    engine::GameObject* picture = hand.Get();
    engine::Vec2 at;
    // What is to be touched must be on screen; a drop place may be a hidden marker.
    if (engine::GameObject* from = action_.from.Get(); !from || !from->ActiveInHierarchy()) return;
    if (!picture || !PointOf(action_.from, action_.fromOffset, at)) return;
    // `at` is only a probe: the point is thrown away, and Place works it out afresh each frame so
    // the hand follows objects that move.
    if (action_.kind == HintAction::Kind::Drag && !PointOf(action_.to, action_.toOffset, at)) return;
    showing_ = true;
    shownFor_ = 0;
    picture->SetActive(true);
    Place(0);
    world().log().Notice("hint", Describe());
    SayAgain();
}

void HintHand::Hide(const std::string& why) {
    // Update calls this on every pressed frame; returning early keeps the log to one "off" entry
    // per showing.
    if (!showing_) return;
    showing_ = false;
    if (auto* picture = hand.Get()) picture->SetActive(false);
    world().log().Notice("hint", "off " + why);
}

std::string HintHand::Describe() const {
    // "drag to Bowl from Flour": a script that does not know what comes can
    // still wait for the drop place.
    std::string text = KindName(action_.kind);
    const engine::GameObject* f = action_.from.Get();
    if (action_.kind == HintAction::Kind::Drag) {
        const engine::GameObject* t = action_.to.Get();
        text += " to " + (t ? t->Name() : std::string("?")) + " from " + (f ? f->Name() : std::string("?"));
    } else if (f) {
        text += " " + f->Name();
    }
    return text;
}

void HintHand::SayAgain() {
    const double now = world().time().time;
    // The gap counts from the last repeat handed to the board. The early returns below leave
    // lastVoice_ alone, so a repeat that was held back does not use up the gap. Its start value of
    // -1e9 lets the first hint speak.
    if (now - lastVoice_ < voiceGapSeconds) return;
    SoundBoard* sound = SoundBoard::Current();
    if (!sound) return;
    engine::AudioSource* voice = sound->voiceOverS.Get();
    // Never talk over a line that is still being said.
    if (voice && voice->IsPlaying()) return;
    engine::AudioClipPtr clip = action_.voice;
    if (!clip)
        if (StepSequencer* steps = StepSequencer::Current()) clip = steps->LastVoiceOver();
    if (!clip) return;
    lastVoice_ = now;
    sound->PlaySfx(voice, clip, true);
}

// Finds the screen point for one end of the action, or returns false when it has none. The
// drop-place case compares addresses, so callers must pass action_.to itself; with a copy of the
// reference the hand would point at the pivot instead.
bool HintHand::PointOf(const engine::Ref<engine::GameObject>& object, engine::Vec3 offset, engine::Vec2& screen) const {
    engine::GameObject* go = object.Get();
    if (!go) return false;
    engine::Camera* camera = engine::Camera::Main(world());
    if (go->GetComponent<engine::RectTransform>()) {
        std::optional<engine::Vec2> centre = world().ui().RectCenterOnScreen(go);
        if (!centre) return false;
        screen = *centre;
        // The centre is already a screen point but the offset is in world units, so it takes a
        // round trip through the camera. Without a camera the offset is dropped and the plain
        // centre is used.
        if (camera && (offset.x != 0 || offset.y != 0)) {
            engine::Vec3 w = camera->ScreenToWorldPoint(screen);
            screen = camera->WorldToScreenPoint(w + offset).xy();
        }
        return true;
    }
    if (!camera) return false;
    engine::Vec3 at = go->transform()->Position() + offset;
    // A drop place without an offset: the middle of what it draws, where a drop counts.
    if (&object == &action_.to && offset.x == 0 && offset.y == 0)
        if (std::optional<engine::Bounds> box = engine::FirstRendererBounds(*go))
            at = {box->center.x, box->center.y, at.z};
    screen = camera->WorldToScreenPoint(at).xy();
    return true;
}

void HintHand::Place(float t) {
    engine::GameObject* picture = hand.Get();
    if (!picture) return;
    engine::Vec2 from, to;
    engine::GameObject* touched = action_.from.Get();
    if (!touched || !touched->ActiveInHierarchy() || !PointOf(action_.from, action_.fromOffset, from)) {
        // What it pointed at went away: wait for the step to say what is next.
        Hide("lost");
        // Without this reset idle_ would still be past the limit, and Show would be tried again on
        // the next frame.
        idle_ = 0;
        return;
    }
    to = from;
    if (action_.kind == HintAction::Kind::Drag && !PointOf(action_.to, action_.toOffset, to)) {
        Hide("lost");
        idle_ = 0;
        return;
    }
    float press = 0;  // 0 up, 1 pressed down
    engine::Vec2 at = from;
    switch (action_.kind) {
        case HintAction::Kind::Tap: {
            // A cycle of 0.8 s, going down in the first half and up in the second: t = 1.0 gives
            // phase 0.25 and a press of Smooth(0.5) = 0.5.
            const float phase = std::fmod(t, 0.8f) / 0.8f;
            press = phase < 0.5f ? Smooth(phase * 2) : Smooth(2 - phase * 2);
            break;
        }
        // Time is not wrapped here, so the hand goes down over 0.4 s and stays down.
        case HintAction::Kind::Hold: press = Smooth(std::fmin(1.0f, t / 0.4f)); break;
        case HintAction::Kind::Drag: {
            // One loop lasts 1.9 s: pressing until 0.3, travelling until 1.4, then lifting over
            // 0.25 s and resting at the target. At t = 2.75, p is 0.85, halfway through the
            // travel, so the hand is midway between the points.
            const float p = std::fmod(t, kLoop);
            if (p < kPress) press = Smooth(p / kPress);
            else if (p < kPress + kTravel) {
                press = 1;
                at = from + (to - from) * Smooth((p - kPress) / kTravel);
            } else {
                at = to;
                press = 1 - Smooth(std::fmin(1.0f, (p - kPress - kTravel) / 0.25f));
            }
            break;
        }
    }
    // The points are in screen coordinates while the picture is laid out in its canvas, so they
    // are converted through the root canvas; the picture keeps its own z.
    engine::Canvas* canvas = engine::Canvas::RootOf(*picture);
    if (!canvas) return;
    picture->transform()->SetLocalPosition(
        {canvas->ScreenToCanvas(at).x, canvas->ScreenToCanvas(at).y, picture->transform()->LocalPosition().z});
    // A full press shrinks the hand to 0.85 of its size.
    const float s = 1 - 0.15f * press;
    picture->transform()->SetLocalScale({s, s, 1});
}

ENGINE_REGISTER_COMPONENT(HintHand) {
    t.Field("hand", &HintHand::hand);
    t.Field("idleSeconds", &HintHand::idleSeconds);
    t.Field("voiceGapSeconds", &HintHand::voiceGapSeconds);
}

}  // namespace game
