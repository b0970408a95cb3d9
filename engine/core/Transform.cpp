/*
 * Derives world-space position, rotation and scale from local values by walking up the parents on
 * every call. Nothing is cached here, so a change to a parent shows at once and the cost grows
 * with depth. The world setters go the other way, converting through the parent and storing only
 * local values. The hierarchy itself is held by the game objects, and SetParent has the world
 * relink them before it restores the pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Mat4 Transform::LocalToWorld() const {
    Mat4 m = Mat4::TRS(localPosition_, localRotation_, localScale_);
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent()) {
        const Transform* t = p->transform();
        // Each parent goes on the left, so a point passes through the innermost transform first. A
        // child at local x = 1 under an unrotated parent at x = 10 with scale 2 ends up at 12.
        m = Mat4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
    }
    return m;
}

Vec3 Transform::Position() const { return LocalToWorld().Translation(); }

void Transform::SetPosition(Vec3 p) {
    if (Transform* parent = Parent()) localPosition_ = parent->InverseTransformPoint(p);
    else localPosition_ = p;
}

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent()) q = p->transform()->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    // Normalizing keeps the stored value at unit length, which Quat::Inverse depends on.
    if (Transform* parent = Parent()) localRotation_ = (parent->Rotation().Inverse() * q).Normalized();
    else localRotation_ = q.Normalized();
}

// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with uneven
// scale it only approximates what LocalToWorld does.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent()) s = Vec3::Scale(s, p->transform()->localScale_);
    return s;
}

Transform* Transform::Parent() const {
    GameObject* p = gameObject()->Parent();
    return p ? p->transform() : nullptr;
}

int Transform::ChildCount() const { return static_cast<int>(gameObject()->Children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& c = gameObject()->Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

// Walks one name per level, so "Arm/Hand" looks for a direct child Arm and then for Hand directly
// below it. The first child with a matching name is taken with no backtracking to a later
// namesake, and a missing name gives nullptr.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& c : at->gameObject()->Children())
            if (c->Name() == name) {
                next = c->transform();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    // Roots have no parent to list them, so their index comes from the world's persistent or scene
    // list.
    auto& list = self->Parent() ? self->Parent()->Children()
                                : (self->IsPersistent() ? self->world().PersistentRoots() : self->world().SceneRoots());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    if (!self->Parent()) return;  // root order is the scene's and is left alone
    auto& list = self->Parent()->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == self; });
    if (it == list.end()) return;
    // The list owns its children, so the pointer is moved out before the erase to keep this object
    // alive.
    auto owned = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so index is the final position: with three children two remain,
    // and any index of 2 or more puts this one last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// The walk starts at the object itself, so a transform counts as its own child. SetParent relies
// on this to refuse parenting to itself as well as to a descendant.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const GameObject* g = gameObject(); g; g = g->Parent())
        if (g->transform() == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    if (parent == Parent()) return;
    // World values must be read before Reparent, since afterwards the same calls would go through
    // the new parent.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    bool wasActive = self->ActiveInHierarchy();
    self->world().Reparent(self, parent ? parent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes
        // a local 3. A zero parent scale cannot be divided out, so the world value is stored as it
        // is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    bool nowActive = self->ActiveInHierarchy();
    // Activation is passed down only if the object has already woken and the move really changed
    // its state. With no parent, the level above counts as active.
    if (self->awake_ && wasActive != nowActive)
        self->PropagateActive(parent ? parent->gameObject()->ActiveInHierarchy() : true);
}

}  // namespace engine
