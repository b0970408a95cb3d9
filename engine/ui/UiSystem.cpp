/*
 * Flattens the active canvas trees into a list of graphics in draw order, and uses that list both
 * to draw and to find what lies under the pointer. Collect refills the shared scratch lists on
 * each call; RaycastTop reads the hits from the back and CollectDrawList from the front. Pointer
 * samples queue in SetPointer until DispatchPointer plays them through Process, which leads to
 * Press, Hold and Release. Those three share the pressed control and the drag target, kept as
 * references and looked up again after callbacks, since a callback may disable or destroy either.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/ExactComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give size 0, not a negative one: x ranges 0..10 and 20..30 give
    // x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
T* FirstLive(const GameObject& go) {
    for (auto& c : go.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyQueued() && t->IsActiveAndEnabled()) return t;
    return nullptr;
}

/// The first enabled control at or above `go` that takes a press.
Selectable* FindSelectable(const GameObject* go) {
    for (; go; go = go->Parent())
        if (Selectable* s = FirstLive<Selectable>(*go)) return s;
    return nullptr;
}

/// The first enabled control at or above `go` that takes a drag.
Component* FindDragHandler(const GameObject* go) {
    for (; go; go = go->Parent())
        for (auto& c : go->Components()) {
            // UiDragHandler is not itself a Component, so it is found by a cast across from the
            // Behaviour. The component is returned because that is what a Ref can hold.
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && dynamic_cast<UiDragHandler*>(b) && !b->IsDestroyQueued() && b->IsActiveAndEnabled()) return b;
        }
    return nullptr;
}

}  // namespace

/// One pass down a canvas tree, carrying what parents pass on to children.
struct UiSystem::Walk {
    enum class Kind { Other, Group, Mask, Graphic, Selectable, ScrollView };

    /// Recognises the UI classes by type; adding a graphic or a control
    /// class means adding it here.
    static Kind KindOf(const Component& c) {
        if (IsExactly<Image>(c) || IsExactly<Text>(c)) return Kind::Graphic;
        if (IsExactly<Button>(c) || IsExactly<Slider>(c) || IsExactly<Scrollbar>(c) || IsExactly<Toggle>(c))
            return Kind::Selectable;
        if (IsExactly<CanvasGroup>(c)) return Kind::Group;
        if (IsExactly<RectMask>(c)) return Kind::Mask;
        if (IsExactly<ScrollRect>(c)) return Kind::ScrollView;
        return Kind::Other;
    }

    // Passed to Visit by value: what a group or mask changes reaches the objects below it but not
    // its siblings.
    struct State {
        UiFrame frame;
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip;
    };

    std::vector<Hit>& hits;
    std::vector<ScrollRect*>* scrollRects;
    std::vector<Tint>* tints;
    float scale = 1;  // screen pixels per canvas unit
    float screenH = 0;

    Rect ToScreen(const UiFrame& f) const {
        Rect r = f.CanvasRect();
        // Canvas y runs up and screen y runs down, so the top edge is measured from the screen
        // height. With scale 2 and height 720, a rectangle at y 10 and 50 high starts at 720 - 60
        // * 2 = 600 and is 100 high.
        return {r.x * scale, screenH - (r.y + r.h) * scale, r.w * scale, r.h * scale};
    }

    void Visit(const GameObject& go, State state) {
        if (!go.ActiveSelf()) return;
        // Groups and masks first: they apply to this object's own graphics
        // whatever the order of its components.
        bool masks = false;
        Graphic* own = nullptr;
        for (auto& c : go.Components()) {
            if (c->IsDestroyQueued()) continue;
            Kind kind = KindOf(*c);
            // Other must be ruled out first: the cast to Behaviour is only valid for the kinds
            // KindOf recognises.
            if (kind == Kind::Other || !static_cast<const Behaviour*>(c.get())->IsActiveAndEnabled()) continue;
            if (kind == Kind::Group) {
                auto* g = static_cast<const CanvasGroup*>(c.get());
                // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25, while one group that
                // does not block or interact decides for everything below it.
                state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                state.blocks = state.blocks && g->blocksRaycasts;
                state.interactable = state.interactable && g->interactable;
            } else if (kind == Kind::Mask) {
                masks = true;
            } else if (kind == Kind::Graphic && !own) {
                own = static_cast<Graphic*>(c.get());
            }
        }
        Rect screen = ToScreen(state.frame);
        for (auto& c : go.Components()) {
            if (c->IsDestroyQueued()) continue;
            Kind kind = KindOf(*c);
            if (kind == Kind::Other || !static_cast<const Behaviour*>(c.get())->IsActiveAndEnabled()) continue;
            if (kind == Kind::Graphic) {
                hits.push_back(
                    {static_cast<Graphic*>(c.get()), screen, state.clipped, state.clip, state.alpha, state.blocks});
            } else if (kind == Kind::ScrollView && scrollRects) {
                scrollRects->push_back(static_cast<ScrollRect*>(c.get()));
            } else if (kind == Kind::Selectable && tints) {
                auto* s = static_cast<Selectable*>(c.get());
                Graphic* target = s->targetGraphic.Get();
                // A control without a target graphic tints the first enabled graphic on its own
                // object, if there is one.
                if (!target) target = own;
                if (target)
                    tints->push_back({target->Id(), s->TintOf(s->StateGiven(state.interactable)), tints->size()});
            }
        }
        // Done after this object's graphics were recorded, so the mask clips the children and not
        // its own picture. A mask inside another can only narrow the clip.
        if (masks) {
            state.clip = state.clipped ? Intersect(state.clip, screen) : screen;
            state.clipped = true;
        }
        // The loop overwrites state.frame for each child, so the parent's frame is kept apart to
        // place the next one.
        UiFrame parent = state.frame;
        for (auto& child : go.Children()) {
            state.frame = RectTransform::ChildFrame(parent, *child);
            Visit(*child, state);
        }
    }
};

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(int width, int height) {
    screen_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Also sweeps out references whose canvas no longer exists.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r.Id() == canvas->Id() || !r; });
}

void UiSystem::Collect(std::vector<ScrollRect*>* scrollRects, std::vector<Tint>* tints) const {
    hits_.clear();
    sorted_.clear();
    for (auto& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && Canvas::RootOf(*c->gameObject()) == c)
            sorted_.push_back(c);
    // Insertion sort: stable (canvases of equal order keep the order they
    // were enabled in), and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    Walk walk{hits_, scrollRects, tints};
    walk.screenH = screen_.y;
    for (Canvas* c : sorted_) {
        walk.scale = c->ScaleFactor();
        Walk::State root;
        root.frame.canvas = c;
        // The root rectangle is the screen in canvas units: 1280 pixels at scale 2 are 640 units.
        Vec2 size = screen_ / walk.scale;
        root.frame.rect = {0, 0, size.x, size.y};
        walk.Visit(*c->gameObject(), root);
    }
}

Graphic* UiSystem::RaycastTop(Vec2 p) const {
    Collect(nullptr, nullptr);
    // Backwards through draw order, so the first match is the topmost one.
    for (size_t i = hits_.size(); i-- > 0;) {
        const Hit& h = hits_[i];
        // Such a graphic lets the pointer through to whatever is drawn below it.
        if (!h.graphic->raycastTarget || !h.blocks) continue;
        if (h.clipped && !h.clip.Contains(p)) continue;
        if (h.rect.Contains(p)) return h.graphic;
    }
    return nullptr;
}

std::optional<Vec2> UiSystem::RectCenterOnScreen(const GameObject* go) const {
    if (!go) return std::nullopt;
    auto frame = RectTransform::FrameOf(*go);
    if (!frame) return std::nullopt;
    return frame->ScreenRect().Center();
}

std::optional<Vec2> UiSystem::ScreenToCanvas(const GameObject& inTree, Vec2 screen) const {
    Canvas* c = Canvas::RootOf(inTree);
    if (!c) return std::nullopt;
    return c->ScreenToCanvas(screen);
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
    tints_.clear();
    Collect(nullptr, &tints_);
    // Index in the high half, generation in the low half. The sort and the search below must use
    // the same key.
    auto key = [](ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; };
    // Of two controls tinting one graphic, the first in the walk wins.
    std::sort(tints_.begin(), tints_.end(), [&](const Tint& a, const Tint& b) {
        return key(a.graphic) != key(b.graphic) ? key(a.graphic) < key(b.graphic) : a.order < b.order;
    });
    auto before = [&](const Tint& t, ObjectId id) { return key(t.graphic) < key(id); };
    out.clear();
    for (const Hit& h : hits_) {
        Color c = h.graphic->color;
        // Finds the graphic's tint with the lowest order. When the graphic has none, this lands on
        // another graphic's tint or the end, hence the check that follows.
        auto t = std::lower_bound(tints_.begin(), tints_.end(), h.graphic->Id(), before);
        if (t != tints_.end() && t->graphic == h.graphic->Id())
            c = {c.r * t->color.r, c.g * t->color.g, c.b * t->color.b, c.a * t->color.a};
        c.a *= h.alpha;
        out.push_back({h.graphic, h.rect, c, h.clipped, h.clip});
    }
}

Selectable* UiSystem::PressedControl() const { return pressed_.Get(); }

// ---------------------------------------------------------------- pointer

void UiSystem::SetPointer(bool down, Vec2 screenPixels) {
    // Moves with the button in the same state merge into one; every edge is
    // kept, with the position it happened at.
    if (!samples_.empty() && samples_.back().down == down) {
        // The last sample may be overwritten only if the one before it has the same state, as it
        // is then no edge. Starting from up, presses fed at A, B and C leave A as the edge, and C
        // replaces B.
        bool previous = samples_.size() >= 2 ? samples_[samples_.size() - 2].down : down_;
        if (previous == down) {
            samples_.back().position = screenPixels;
            return;
        }
    }
    samples_.push_back({down, screenPixels});
}

void UiSystem::DispatchPointer() {
    // Without new input the last state is played again, so a held press is still checked each
    // frame, for instance when its control has been disabled.
    if (samples_.empty()) samples_.push_back({down_, position_});
    // Samples fed by a callback during playback land in the other list and wait for the next
    // frame, so the list being looped over never changes.
    playing_.swap(samples_);
    samples_.clear();
    for (const Sample& s : playing_) Process(s);
    playing_.clear();

    ticking_.clear();
    // Gathered after the pointer was played, so the list reflects what its callbacks enabled,
    // disabled or removed.
    Collect(&ticking_, nullptr);
    auto dt = static_cast<float>(world_.time().unscaledDeltaTime);
    for (ScrollRect* s : ticking_)
        if (s->IsActiveAndEnabled()) s->Tick(dt);
}

void UiSystem::Process(const Sample& s) {
    position_ = s.position;
    if (s.down && !down_) {
        down_ = true;
        Press();
    } else if (s.down) {
        Hold();
    } else if (down_) {
        // The release position counts as a last move, so the drag reaches it before it ends. An up
        // sample while already up only updates the position.
        Hold();
        down_ = false;
        Release();
    }
}

// Returns the drag target while it is enabled; otherwise it also ends the drag by clearing the
// target and the flag. Callers ask again after each callback instead of keeping the pointer.
Component* UiSystem::LiveDragTarget() {
    Component* d = dragTarget_.Get();
    auto* b = dynamic_cast<Behaviour*>(d);
    if (b && b->IsActiveAndEnabled()) return d;
    dragTarget_.Reset();
    dragging_ = false;
    return nullptr;
}

void UiSystem::Press() {
    pressPosition_ = lastDragPosition_ = position_;
    pressed_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
    Graphic* hit = RaycastTop(position_);
    if (!hit) return;
    const GameObject* go = hit->gameObject();
    UiPointerEvent e{position_, pressPosition_};
    Component* drag = FindDragHandler(go);
    // Set whether or not a control takes the press, so a drag can start from a control that is not
    // interactable.
    dragTarget_ = drag;
    // A control that is not interactable still takes the press, so what
    // lies below it does not react either.
    if (Selectable* s = FindSelectable(go); s && s->IsInteractable()) {
        pressed_ = s;
        s->pointerDown_ = true;
        s->pointerInside_ = true;
        s->OnPointerPress(e);
    }
    // OnPointerPress may have disabled or destroyed the drag target, so it is looked up afresh.
    if (Component* d = LiveDragTarget()) dynamic_cast<UiDragHandler*>(d)->OnInitializeDrag(e);
}

void UiSystem::Hold() {
    UiPointerEvent e{position_, pressPosition_};
    if (Selectable* s = pressed_.Get()) {
        if (!s->IsActiveAndEnabled()) {
            pressed_.Reset();
        } else {
            Graphic* hit = RaycastTop(position_);
            // Goes through the topmost graphic, so another control drawn over this one counts as
            // having left it.
            s->pointerInside_ = hit && FindSelectable(hit->gameObject()) == s;
        }
    }
    Component* d = LiveDragTarget();
    if (!d) return;
    auto* handler = dynamic_cast<UiDragHandler*>(d);
    bool began = false;
    if (!dragging_) {
        // The threshold itself already drags: with 10, a move from (100, 100) to (106, 108) covers
        // exactly 10 and begins.
        if (!handler->DragsAtOnce() && Distance(position_, pressPosition_) < dragThreshold) return;
        dragging_ = began = true;
        Selectable* s = pressed_.Get();
        // A control that is its own drag target keeps the press. Another one is let go here, and
        // with pressed_ empty Release sends no click.
        if (s && static_cast<Component*>(s) != d) {
            s->pointerDown_ = false;
            s->pointerInside_ = false;
            pressed_.Reset();
        }
        handler->OnBeginDrag(e);
    }
    // The first OnDrag follows OnBeginDrag even if the pointer stands still; after that only a
    // change of position sends one.
    if (began || position_ != lastDragPosition_) {
        lastDragPosition_ = position_;
        // OnBeginDrag may have ended the drag, so the handler is used only if it is still the live
        // target.
        if (LiveDragTarget() == d) handler->OnDrag(e);
    }
}

void UiSystem::Release() {
    UiPointerEvent e{position_, pressPosition_};
    if (Component* d = LiveDragTarget(); d && dragging_) dynamic_cast<UiDragHandler*>(d)->OnEndDrag(e);
    // Read after OnEndDrag, which may have destroyed the control. The shared state is then cleared
    // before OnPointerClick, so a click handler finds no press in progress.
    Selectable* s = pressed_.Get();
    pressed_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
    if (!s) return;
    bool held = s->pointerDown_;
    s->pointerDown_ = false;
    s->pointerInside_ = false;
    if (!held || !s->IsActiveAndEnabled() || !s->IsInteractable()) return;
    Graphic* hit = RaycastTop(position_);
    // A click needs the release over the control that took the press; sliding off before letting
    // go cancels it.
    if (hit && FindSelectable(hit->gameObject()) == s) s->OnPointerClick();
}

}  // namespace engine
