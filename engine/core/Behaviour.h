#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider2D;

/// A component with an enabled switch and the hooks the game's scripts use.
/// Hook order for an object that becomes active: Awake (once), OnEnable,
/// then Start (once) at the start of its first frame, then Update each frame.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) { isBehaviour_ = true; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }

    /// Runs `s` up to its first pause; it then belongs to this behaviour and
    /// stops when the behaviour is disabled or destroyed.
    SequenceHandle StartSequence(Sequence s);
    void StopSequence(SequenceHandle h);
    void StopAllSequences();

    // Hooks. All run on the main thread.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The pointer went down over this object's collider.
    virtual void OnPointerDown() {}
    /// Every frame while the pointer stays down after a press on this object.
    virtual void OnPointerDrag() {}
    /// The pointer came up after a press on this object, wherever it is now.
    virtual void OnPointerUp() {}
    /// Another 2D collider entered a trigger collider of this object.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool HasStarted() const { return started_; }

private:
    friend class World;
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool active) override;
    void Refresh();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace engine
