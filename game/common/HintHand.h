#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

/// What the hand shows: where to tap, where to hold, or where to drag from
/// and to. Points are objects (their pivot, or the centre of a control) moved
/// by a world offset; a drop place given without one is the middle of the
/// box it draws, where a drop counts.
struct HintAction {
    enum class Kind { Tap, Hold, Drag };
    Kind kind = Kind::Tap;
    engine::Ref<engine::GameObject> from;
    engine::Vec3 fromOffset;
    engine::Ref<engine::GameObject> to;
    engine::Vec3 toOffset;
    /// Said again with the hand; none repeats the step's own voice-over.
    engine::AudioClipPtr voice;

    static HintAction TapOn(engine::GameObject* at, engine::Vec3 offset = {});
    static HintAction HoldOn(engine::GameObject* at, engine::Vec3 offset = {});
    static HintAction DragTo(engine::GameObject* from, engine::GameObject* to, engine::Vec3 fromOffset = {},
                             engine::Vec3 toOffset = {});
};

/// The one hint hand of a scene. A step names the action that is due; when
/// the child has not made progress for `idleSeconds` the hand shows it, and
/// says the voice-over again (no more often than every `voiceGapSeconds`).
/// A finger going down hides it at once (it comes back after another idle
/// spell); it is gone for good when the step says the action is done, or when
/// the object that asked for it (the step's panel) leaves the screen.
///
/// Lives on a canvas above the game's own so it points at controls too.
/// Writes "#hint tap|hold TARGET" or "#hint drag to TARGET from OBJECT" when it shows and "#hint off WHY" when
/// it goes, so session scripts can wait for it.
class HintHand : public engine::Cloneable<HintHand, engine::Behaviour> {
public:
    /// The hand picture: a control under this object's canvas, whose
    /// rectangle's pivot is the fingertip.
    engine::Ref<engine::GameObject> hand;
    float idleSeconds = 3;
    float voiceGapSeconds = 10;

    /// The hint hand of `world`'s scene, if it has one.
    static HintHand* Of(engine::World& world);
    /// Makes `action` the one that is due, asked for by `owner`; the idle
    /// wait starts again.
    static void Due(engine::World& world, engine::GameObject* owner, HintAction action);
    /// The action `owner` asked for is over (any action when owner is null).
    static void Done(engine::World& world, const engine::GameObject* owner = nullptr);
    /// The child did something that counts without ending the action.
    static void Progress(engine::World& world);

    void SetDue(engine::GameObject* owner, HintAction action);
    void Clear(const std::string& why);
    bool HasAction() const { return static_cast<bool>(owner_); }
    bool Showing() const { return showing_; }
    /// The object the action was asked for by, or null.
    engine::GameObject* Owner() const { return owner_.Get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    void Hide(const std::string& why);
    void Place(float t);
    bool PointOf(const engine::Ref<engine::GameObject>& object, engine::Vec3 offset, engine::Vec2& screen) const;
    void SayAgain();
    std::string Describe() const;

    engine::Ref<engine::GameObject> owner_;
    HintAction action_;
    float idle_ = 0;
    float shownFor_ = 0;
    bool showing_ = false;
    double lastVoice_ = -1e9;
};

}  // namespace game
