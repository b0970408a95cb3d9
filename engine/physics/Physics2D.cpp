/*
 * Keeps the list of live colliders and turns it into two kinds of calls on behaviours. A press
 * picks one front-most collider, and its object is then remembered through a Ref until the pointer
 * is released. Contacts are rebuilt from nothing on each update: hulls are collected, sorted along
 * x, tested in pairs and compared with the sorted pairs of the update before. Hooks can change the
 * collider list while they run, so the targets are fixed first and checked again before each call.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Geometry2D.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Calls `fn` on each behaviour of `go` that is live now and still live when
// its turn comes: a hook may disable or destroy its siblings, or load a scene.
template <class Fn>
void SendToBehaviours(GameObject* go, Fn&& fn) {
    // Collected before any hook runs, so a hook that adds or removes components cannot disturb the
    // loop over Components(). A behaviour added by a hook has to wait for the next event.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->Components())
        if (c->IsBehaviour())
            if (auto* b = static_cast<Behaviour*>(c.get()); b->IsActiveAndEnabled()) targets.push_back(b);
    for (auto& ref : targets)
        if (Behaviour* b = ref.Get(); b && b->IsActiveAndEnabled()) fn(b);
}

struct DrawRank {
    int layer = 0;
    int order = 0;
};

DrawRank RankOf(const GameObject& go) {
    const Renderer* r = go.GetComponent<Renderer>();
    if (!r) r = go.GetComponentInChildren<Renderer>();
    if (!r) return {};
    return {r->SortingLayerRank(), r->sortingOrder};
}

// A dynamic_cast of null yields null, so an id that finds nothing and an object of another type
// give the same answer.
Collider2D* FindCollider2D(ObjectId id) { return dynamic_cast<Collider2D*>(ObjectRegistry::Find(id)); }

}  // namespace

std::optional<Bounds> FirstRendererBounds(const GameObject& object) {
    if (auto* r = object.GetComponent<Renderer>()) return r->WorldBounds();
    return std::nullopt;
}

void Physics2D::Register(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    colliders_.push_back(c);
}

void Physics2D::Unregister(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    std::erase(colliders_, c);
    uint64_t k = Key(c->Id());
    // Erasing keeps the remaining pairs in order, which the binary search in UpdateContacts relies
    // on.
    std::erase_if(contacts_, [k](const PairKey& p) { return p.first == k || p.second == k; });
}

// Ranks, depths and hierarchy positions are worked out once per hit before sorting, so the
// comparison itself stays cheap and consistent.
template <class T>
void Physics2D::SortFrontToBack(std::vector<T*>& hits) const {
    if (hits.size() < 2) return;
    struct Entry {
        T* collider;
        DrawRank rank;
        float depth;
        int hierarchy;
    };
    std::vector<Entry> entries;
    std::unordered_map<const GameObject*, int> order;
    for (T* c : hits) {
        entries.push_back({c, RankOf(*c->gameObject()), c->Depth(), 0});
        order.emplace(c->gameObject(), 0);
    }
    // One walk over the world numbers the objects in visiting order. An object the walk does not
    // visit keeps 0 and loses a tie on the hierarchy.
    int index = 0;
    world_.ForEachObject(
        [&](GameObject* go) {
            ++index;
            if (auto it = order.find(go); it != order.end()) it->second = index;
        },
        false);
    for (Entry& e : entries) e.hierarchy = order[e.collider->gameObject()];
    // Two colliders of one object with equal depth tie completely; the stable sort then leaves
    // them in the order they were registered.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.rank.layer != b.rank.layer) return a.rank.layer > b.rank.layer;
        if (a.rank.order != b.rank.order) return a.rank.order > b.rank.order;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.hierarchy > b.hierarchy;
    });
    for (size_t i = 0; i < hits.size(); ++i) hits[i] = entries[i].collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) const {
    std::vector<Collider2D*> hits;
    for (Collider* c : colliders_)
        if (auto* c2 = dynamic_cast<Collider2D*>(c); c2 && c2->OverlapPoint(world)) hits.push_back(c2);
    SortFrontToBack(hits);
    return hits;
}

Collider* Physics2D::PressTargetAt(Vec2 world) const {
    std::vector<Collider*> hits;
    // An object queued for destruction can still have registered colliders; the press passes
    // through it to whatever lies behind.
    for (Collider* c : colliders_)
        if (!c->gameObject()->IsDestroyQueued() && c->HitsPointer(world)) hits.push_back(c);
    SortFrontToBack(hits);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* Physics2D::PressedObject() const { return pressed_.Get(); }

void Physics2D::DispatchPointer() {
    Input& in = world_.input();
    if (in.GetPointerDown()) {
        // Cleared first, so a press that finds no camera or no collider leaves no earlier object
        // pressed.
        pressed_.Reset();
        Camera* camera = Camera::Main(world_);
        if (!camera) return;
        Collider* hit = PressTargetAt(camera->ScreenToWorldPoint(in.PointerPosition()).xy());
        if (!hit) return;
        // Set before the hooks run, so PressedObject() already answers inside OnPointerDown.
        pressed_ = hit->gameObject();
        SendToBehaviours(hit->gameObject(), [](Behaviour* b) { b->OnPointerDown(); });
        return;
    }
    // Read before the resets below: the release still reaches the object, while PressedObject() is
    // already null inside OnPointerUp.
    GameObject* go = pressed_.Get();
    if (in.GetPointerUp()) {
        pressed_.Reset();
        if (go) SendToBehaviours(go, [](Behaviour* b) { b->OnPointerUp(); });
    } else if (!in.GetPointer()) {
        // The pointer is up without a release this frame, so the press is dropped without
        // OnPointerUp.
        pressed_.Reset();
    } else if (go) {
        SendToBehaviours(go, [](Behaviour* b) { b->OnPointerDrag(); });
    }
}

void Physics2D::UpdateContacts() {
    size_t n = 0;
    for (Collider* c : colliders_) {
        auto* c2 = dynamic_cast<Collider2D*>(c);
        if (!c2) continue;
        // Slots are reused between updates, so their hull vectors can keep their memory.
        if (n == shapes_.size()) shapes_.emplace_back();
        Shape& s = shapes_[n];
        s.collider = c2;
        s.body = c2->AttachedRigidbody();
        c2->WorldHull(s.hull);
        // Since n does not advance, the next collider overwrites this slot. Slots from n on are
        // leftovers and must not be read.
        if (s.hull.size() < 3) continue;  // no area, touches nothing
        s.minX = s.maxX = s.hull[0].x;
        s.minY = s.maxY = s.hull[0].y;
        for (Vec2 v : s.hull) {
            s.minX = std::min(s.minX, v.x);
            s.maxX = std::max(s.maxX, v.x);
            s.minY = std::min(s.minY, v.y);
            s.maxY = std::max(s.maxY, v.y);
        }
        ++n;
    }
    // Sweep along x: only shapes whose x ranges overlap are tested further.
    std::sort(shapes_.begin(), shapes_.begin() + static_cast<std::ptrdiff_t>(n),
              [](const Shape& a, const Shape& b) { return a.minX < b.minX; });
    touching_.clear();
    entered_.clear();
    for (size_t i = 0; i < n; ++i) {
        const Shape& a = shapes_[i];
        // With a spanning x 0 to 2, a shape starting at 1 is tested and one starting at 2 ends the
        // loop, since all later ones start there or further right.
        for (size_t j = i + 1; j < n && shapes_[j].minX < a.maxX; ++j) {
            const Shape& b = shapes_[j];
            if (a.maxY <= b.minY || b.maxY <= a.minY) continue;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.body && !b.body) continue;
            // Both bodies being null was ruled out above, so equal pointers here mean one real
            // body.
            if (a.body == b.body || a.collider->gameObject() == b.collider->gameObject()) continue;
            if (!ConvexOverlap(a.hull, b.hull)) continue;
            uint64_t ka = Key(a.collider->Id()), kb = Key(b.collider->Id());
            // The smaller key goes first, so a pair has the same form whichever shape the sweep
            // meets first.
            PairKey key = ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
            touching_.push_back(key);
            // At this point contacts_ still holds the previous update's pairs, so a pair not found
            // there is new.
            if (!std::binary_search(contacts_.begin(), contacts_.end(), key)) {
                // When both are triggers, a, the earlier one in the sweep, goes first.
                bool aFirst = a.collider->isTrigger;
                entered_.push_back(aFirst ? std::pair{a.collider->Id(), b.collider->Id()}
                                          : std::pair{b.collider->Id(), a.collider->Id()});
            }
        }
    }
    std::sort(touching_.begin(), touching_.end());
    // Swapped in before any handler runs, so that Unregister removes pairs from the current set
    // and not from the old one.
    contacts_.swap(touching_);

    // Handlers may disable or destroy colliders (Unregister then drops their
    // pairs), so every delivery looks both colliders up again.
    auto pending = std::move(entered_);
    entered_.clear();
    for (auto& [first, second] : pending) {
        auto deliver = [&](ObjectId to, ObjectId other) {
            Collider2D* self = FindCollider2D(to);
            if (!self || !self->IsRegistered()) return;
            SendToBehaviours(self->gameObject(), [&](Behaviour* b) {
                // Looked up for each behaviour, because the one called just before may have
                // disabled either collider.
                Collider2D* s = FindCollider2D(to);
                Collider2D* o = FindCollider2D(other);
                if (s && o && s->IsRegistered() && o->IsRegistered()) b->OnTriggerEnter2D(o);
            });
        };
        if (Collider2D* o = FindCollider2D(second); !o || !o->IsRegistered()) continue;
        deliver(first, second);
        deliver(second, first);
    }
}

}  // namespace engine
