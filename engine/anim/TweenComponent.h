#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/DesignerEvent.h"

namespace engine {

/// What a designer-placed tween animates on its own object.
enum class TweenProperty : uint8_t {
    Position,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalScale,
    Rotation,  // world rotation to Euler angles, the short way
    LocalRotation,
    Color,  // the sprite renderer's or graphic's colour to `to` (r, g, b), alpha kept
    Alpha,  // its alpha to `to.x`
    Fade,   // a canvas group's alpha to `to.x` (or the colour's alpha without one)
};

template <>
struct EnumNames<TweenProperty> {
    static constexpr std::array names{"Position", "LocalPosition", "LocalPositionX", "LocalPositionY", "LocalScale",
                                      "Rotation", "LocalRotation", "Color",          "Alpha",          "Fade"};
};

/// A tween that content places on an object. It is made the first time the
/// component is enabled, playing with `autoPlay`, paused without it (then
/// PlayById with its id, or Play, starts it). Content may bind Play, Pause,
/// Restart, Kill and Complete; Play and Restart make the tween again when it
/// is gone (killed, or finished with `autoKill`).
class TweenComponent : public Cloneable<TweenComponent, Behaviour> {
public:
    std::string id;
    TweenProperty targetProperty = TweenProperty::Position;
    Vec3 from;  // single values (LocalPositionX, LocalPositionY) use x
    Vec3 to;
    bool useFrom = false;
    bool relative = false;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;  // made with the world's default ease (TweenEngine::SetDefaultEase)
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool autoKill = true;
    DesignerEvent onComplete;
    DesignerEvent onStepComplete;

    TweenComponent();

    void Play();
    void Pause();
    void Restart();
    void Kill();
    void Complete();

    /// The tween made from this component (inactive before it is made).
    Tween GetTween() const { return state_.tween; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    // A copy of the component (a copied template object) makes a tween of its own.
    struct State {
        Tween tween;
        bool made = false;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };

    void Make(bool play);
    bool MakeColourTween(Tween& tween);

    State state_;
};

}  // namespace engine
