/*
 * Scrolls a content rectangle inside a view and keeps up to two scrollbars in step with it. A
 * drag, the glide in Tick and a position set by code or by a scrollbar take the same path: Measure
 * reads the current layout in canvas units, the content's anchored position is written, and
 * ContentMoved updates the bars and tells the listeners. Tick also derives the glide speed from
 * how far the content moved since the previous Tick, so whatever moves the content on purpose
 * during a drag must shift prevPosition_ too.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiAxis.h"

namespace engine {
namespace {
// A parent scaled to zero gives a movement of 0 instead of an infinite or NaN position.
float SafeDivide(float a, float b) { return std::fabs(b) < 1e-6f ? 0 : a / b; }
}  // namespace

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::array names{"Unrestricted", "Clamped"};
};

// The list is written by hand, so a new setting has to be added here or clones get its default.
// Velocity and the listeners of onValueChanged are left out: a clone starts at rest with nobody
// listening.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Cloneable(o),
      UiDragHandler(),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      horizontalScrollbar(o.horizontalScrollbar),
      verticalScrollbar(o.verticalScrollbar) {}

// Fills `g` only on success. The content's frame is built from its parent's frame because the
// parent's scale is needed as well, to turn canvas distances into anchored position units.
bool ScrollRect::Measure(Geometry& g) const {
    RectTransform* c = content.Get();
    if (!c) return false;
    GameObject* contentObject = c->gameObject();
    GameObject* parent = contentObject->Parent();
    const GameObject* viewObject = viewport ? viewport->gameObject() : gameObject();
    if (!parent) return false;
    auto parentFrame = RectTransform::FrameOf(*parent);
    auto viewFrame = RectTransform::FrameOf(*viewObject);
    if (!parentFrame || !viewFrame || !parentFrame->canvas) return false;
    g.view = viewFrame->CanvasRect();
    g.content = RectTransform::ChildFrame(*parentFrame, *contentObject).CanvasRect();
    g.parentScale = parentFrame->scale;
    g.position = c->AnchoredPosition();
    g.canvas = parentFrame->canvas;
    return true;
}

float ScrollRect::NormalizedAxis(const Geometry& g, int axis) {
    float viewMin = StartAlong(g.view, axis), contentMin = StartAlong(g.content, axis);
    float hidden = LengthAlong(g.content, axis) - LengthAlong(g.view, axis);
    // Nothing is hidden, so a division would be meaningless: the result is 1 if the content starts
    // before the view does, otherwise 0.
    if (hidden <= 1e-3f) return viewMin > contentMin + 1e-3f ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content from -50 to 250, hidden is 200 and the result is 50 /
    // 200 = 0.25.
    float n = (viewMin - contentMin) / hidden;
    // Scripts compare a scrollbar's value with its ends; the round trip
    // through positions must not leave it a hair short of 0 or 1.
    if (std::fabs(n) < 1e-4f) return 0;
    if (std::fabs(n - 1) < 1e-4f) return 1;
    return n;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Geometry g;
    if (!Measure(g)) return {};
    return {NormalizedAxis(g, 0), NormalizedAxis(g, 1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float v, const Scrollbar* source) {
    Geometry g;
    if (std::isnan(v) || !Measure(g)) return;
    if (movementType == MovementType::Clamped) v = std::clamp(v, 0.0f, 1.0f);
    float hidden = LengthAlong(g.content, axis) - LengthAlong(g.view, axis);
    // Inverts NormalizedAxis. With the view at 0, the content at -50, hidden 200 and v = 0.75, the
    // content's start must go to -150: -100 canvas units, or -50 local units under a parent scale
    // of 2.
    float delta =
        SafeDivide(StartAlong(g.view, axis) - v * hidden - StartAlong(g.content, axis), Along(g.parentScale, axis));
    if (std::fabs(delta) > 1e-4f) {
        Vec2 position = g.position;
        Along(position, axis) += delta;
        content->SetAnchoredPosition(position);
        // A script that moves the view during a drag (a carousel wrapping
        // round) moves the drag's starting point with it, so the finger
        // carries on from the new place instead of pulling the content back.
        Along(contentStart_, axis) += delta;
        // Without this shift, Tick would take the jump for finger movement and add it to the glide
        // speed.
        Along(prevPosition_, axis) += delta;
    }
    // Runs even when nothing moved, so the sizes of the bars are still brought up to date.
    ContentMoved(source);
}

Vec2 ScrollRect::MoveContent(const Geometry& g, Vec2 position, bool clampVelocity) {
    // An axis that is switched off keeps its measured position, whatever the caller asked for.
    if (!horizontal) position.x = g.position.x;
    if (!vertical) position.y = g.position.y;
    if (movementType == MovementType::Clamped) {
        for (int axis = 0; axis < 2; ++axis) {
            float hidden = LengthAlong(g.content, axis) - LengthAlong(g.view, axis);
            if (hidden <= 0) {
                // Content smaller than the view stays where it is.
                Along(position, axis) = Along(g.position, axis);
                continue;
            }
            float scale = Along(g.parentScale, axis);
            float contentMin = StartAlong(g.content, axis) + (Along(position, axis) - Along(g.position, axis)) * scale;
            float viewMin = StartAlong(g.view, axis);
            // The content's start may lie from viewMin - hidden (end edges meet) to viewMin (start
            // edges meet). With the view at 0 and hidden 200 that is -200 to 0, so a start of 30
            // is pulled back by 30 canvas units, or 15 local units at scale 2.
            float clamped = std::clamp(contentMin, viewMin - hidden, viewMin);
            if (clamped != contentMin) {
                Along(position, axis) += SafeDivide(clamped - contentMin, scale);
                // Only the glide asks for this, so that it stops at the edge; in a drag, Tick
                // measures the speed itself.
                if (clampVelocity) Along(velocity, axis) = 0;
            }
        }
    }
    content->SetAnchoredPosition(position);
    return position;
}

void ScrollRect::ContentMoved(const Scrollbar* source) {
    Geometry g;
    if (!Measure(g)) return;
    Vec2 n{NormalizedAxis(g, 0), NormalizedAxis(g, 1)};
    // Values are written only when the position changed: rewriting the
    // value a script just set would nudge it by the float round trip.
    bool moved = n != lastNormalized_ || barsStale_;
    barsStale_ = false;
    // SetValue on a bar calls back into OnScrollbarValue, which ignores calls while this flag is
    // set. Otherwise showing the position would scroll the view again.
    updatingScrollbars_ = true;
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).Get();
        if (!bar) continue;
        float contentLength = LengthAlong(g.content, axis);
        float size = contentLength > 0 ? std::min(1.0f, LengthAlong(g.view, axis) / contentLength) : 1.0f;
        if (bar->size != size) bar->SetSize(size);
        // The scrollbar that asked for this move already shows it exactly.
        if (moved && bar != source) bar->SetValue(Along(n, axis));
    }
    updatingScrollbars_ = false;
    if (n != lastNormalized_) {
        // Stored before the listeners run, so one that sets the same position again finds no
        // change and does not set off another round.
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::OnScrollbarValue(int axis, float v) {
    if (updatingScrollbars_) return;
    SetNormalizedAxis(axis, v, linked_[axis].Get());
}

void ScrollRect::LinkScrollbars() {
    for (int axis = 0; axis < 2; ++axis) {
        const Ref<Scrollbar>& wanted = axis == 0 ? horizontalScrollbar : verticalScrollbar;
        // Listener id 0 means none is registered. The second test catches an id that no longer
        // agrees with whether a scrollbar is set.
        if (wanted == linked_[axis] && (listener_[axis] != 0) == static_cast<bool>(wanted)) continue;
        // Must come before linked_ is overwritten, since that is the only record of the bar
        // holding the old listener.
        if (Scrollbar* old = linked_[axis].Get()) old->onValueChanged.RemoveListener(listener_[axis]);
        linked_[axis] = wanted;
        listener_[axis] = 0;
        barsStale_ = true;
        if (Scrollbar* bar = wanted.Get())
            listener_[axis] = bar->onValueChanged.AddListener([self = Ref<ScrollRect>(this), axis](float v) {
                if (ScrollRect* s = self.Get()) s->OnScrollbarValue(axis, v);
            });
    }
}

void ScrollRect::UnlinkScrollbars() {
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrollbar* old = linked_[axis].Get()) old->onValueChanged.RemoveListener(listener_[axis]);
        linked_[axis].Reset();
        // Cleared ids make the next LinkScrollbars register again and mark the bars stale.
        listener_[axis] = 0;
    }
}

void ScrollRect::Tick(float dt) {
    LinkScrollbars();
    Geometry g;
    if (!Measure(g)) return;
    // A zero time step would divide by zero below, but the bars are still refreshed.
    if (dt > 0) {
        if (dragging_) {
            if (inertia) {
                Vec2 measured = (g.position - prevPosition_) / dt;
                // Blends towards the measured speed to smooth out uneven frames: at dt = 0.02 the
                // weight is 0.2, so a rise from 0 to 500 gives 100 in the first frame. From dt =
                // 0.1 up, the measured speed is taken whole.
                velocity = velocity + (measured - velocity) * std::min(1.0f, dt * 10);
            }
        } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
            // A power of dt makes the slowdown independent of the frame rate: two steps of 0.5 s
            // keep the same share as one of 1 s.
            float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            velocity = velocity * keep;
            if (std::fabs(velocity.x) < 1) velocity.x = 0;
            if (std::fabs(velocity.y) < 1) velocity.y = 0;
            MoveContent(g, g.position + velocity * dt, true);
        } else {
            velocity = {};
        }
    }
    // Read back from the content, because the glide may have moved it after Measure.
    prevPosition_ = content->AnchoredPosition();
    // Also catches content moved by others (a tween, a new screen size).
    ContentMoved();
}

void ScrollRect::OnBeginDrag(const UiPointerEvent& e) {
    Geometry g;
    if (!Measure(g)) return;
    dragging_ = true;
    // From the press, not from where the threshold was crossed: the content
    // stays under the finger.
    pointerStart_ = g.canvas->ScreenToCanvas(e.pressPosition);
    contentStart_ = g.position;
}

void ScrollRect::OnDrag(const UiPointerEvent& e) {
    Geometry g;
    if (!dragging_ || !Measure(g)) return;
    // Measured from the press each time, not from the last event, so rounding does not add up and
    // content held at an edge waits until the finger comes back.
    Vec2 moved = g.canvas->ScreenToCanvas(e.position) - pointerStart_;
    Vec2 local{SafeDivide(moved.x, g.parentScale.x), SafeDivide(moved.y, g.parentScale.y)};
    MoveContent(g, contentStart_ + local);
    ContentMoved();
}

void ScrollRect::OnEnable() { LinkScrollbars(); }

void ScrollRect::OnDisable() {
    UnlinkScrollbars();
    // Later drag events are ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity = {};
}

ENGINE_REGISTER_COMPONENT(ScrollRect) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    t.Operation("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
