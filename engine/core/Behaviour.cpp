/*
 * Reduces the enabled switch, the object's active state and queued destruction to one flag, live_,
 * whose changes fire OnEnable or OnDisable. SetEnabled and OnActiveChanged both end in Refresh,
 * which acts only when the wanted state differs from live_. OnDetach closes a live behaviour
 * itself.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (attached_) Refresh();
}

void Behaviour::OnAttach() {}

void Behaviour::OnActiveChanged(bool active) {
    if (active && !awoken_) {
        awoken_ = true;
        Awake();
    }
    Refresh();
}

void Behaviour::Refresh() {
    GameObject* go = gameObject();
    bool should = enabled_ && awoken_ && !IsDestroyQueued() && go->inHierarchyActive_;
    if (should == live_) return;
    // Stored before the hook, so a hook that calls SetEnabled re-enters Refresh with the current
    // state.
    live_ = should;
    if (live_) {
        OnEnable();
    } else {
        world().sequences().StopOwnedBy(Id());
        OnDisable();
    }
}

void Behaviour::OnDetach() {
    if (live_) {
        live_ = false;
        world().sequences().StopOwnedBy(Id());
        OnDisable();
    }
    // Needed even when not live: StartSequence does not check live_, so Awake or OnDisable may
    // have started one.
    world().sequences().StopOwnedBy(Id());
    if (awoken_) OnDestroy();
}

SequenceHandle Behaviour::StartSequence(Sequence s) {
    // A sequence needs a live owner to stop it later; Awake may start one too.
    if (!enabled_ || IsDestroyQueued() || !gameObject()->inHierarchyActive_) return {};
    return world().sequences().Start(std::move(s), Id());
}

void Behaviour::StopSequence(SequenceHandle h) { world().sequences().Stop(h); }
void Behaviour::StopAllSequences() { world().sequences().StopOwnedBy(Id()); }

}  // namespace engine
