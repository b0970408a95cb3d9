/*
 * Carries activeSelf_ changes down the tree into the cached inHierarchyActive_ flags and announces
 * them to components. SetActive starts the walk in PropagateActive, and Attach gives a component
 * added later the same announcement. Until awake_ is set, both only store state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(std::make_unique<Transform>()) {
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of adding.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    for (auto& p : world_->PersistentRoots())
        if (p.get() == root) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!awake_) return;
    // Ancestors are read from their own flags, not the cache, so switching on a child of an
    // inactive parent passes false.
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    PropagateActive(parentActive && active);
}

void GameObject::PropagateActive(bool active) {
    // A child with activeSelf_ false stays inactive when its parent turns active.
    bool now = active && activeSelf_;
    if (now == inHierarchyActive_) {
        // Children can still differ when this object was toggled while a parent was inactive.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(now);
        return;
    }
    // Set before the hooks, because Behaviour::Refresh and StartSequence read it.
    inHierarchyActive_ = now;
    // Hooks may add components or children; index loops stay valid.
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyQueued_) components_[i]->OnActiveChanged(now);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(now);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (awake_) {
        raw->attached_ = true;
        raw->OnAttach();
        // On an inactive object this waits for PropagateActive, which delays a behaviour's Awake
        // until the first activation.
        if (inHierarchyActive_) raw->OnActiveChanged(true);
    }
    return raw;
}

}  // namespace engine
