/*
 * Builds one tween from the fields set on a component and passes play controls on to it. The first
 * enable goes through Make, which picks the engine call by targetProperty, leaves colours and
 * fades to MakeColourTween, applies the shared settings and stores the handle in state_. Play and
 * Restart use that handle while it is active and otherwise call Make again, which reads the fields
 * afresh. Pause, Kill and Complete act on the handle alone.
 */
#include "engine/anim/TweenComponent.h"

#include "engine/anim/TweenEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenComponent) {
    t.Field("id", &TweenComponent::id);
    t.Field("targetProperty", &TweenComponent::targetProperty);
    t.Field("from", &TweenComponent::from);
    t.Field("to", &TweenComponent::to);
    t.Field("useFrom", &TweenComponent::useFrom);
    t.Field("relative", &TweenComponent::relative);
    t.Field("duration", &TweenComponent::duration);
    t.Field("delay", &TweenComponent::delay);
    t.Field("ease", &TweenComponent::ease);
    t.Field("loops", &TweenComponent::loops);
    t.Field("loopType", &TweenComponent::loopType);
    t.Field("autoPlay", &TweenComponent::autoPlay);
    t.Field("autoKill", &TweenComponent::autoKill);
    t.Field("onComplete", &TweenComponent::onComplete);
    t.Field("onStepComplete", &TweenComponent::onStepComplete);
    t.Operation("Play", &TweenComponent::Play);
    t.Operation("Pause", &TweenComponent::Pause);
    t.Operation("Restart", &TweenComponent::Restart);
    t.Operation("Kill", &TweenComponent::Kill);
    t.Operation("Complete", &TweenComponent::Complete);
}

// Without a current world, ease keeps the OutQuad of its member initialiser.
TweenComponent::TweenComponent() {
    // Scenes are built in the current world; content that names no ease gets its default.
    if (World::HasCurrent()) ease = World::Current().tweens().DefaultEase();
}

// The made flag is tested, not the handle, so enabling the component again does not start a second
// tween, even after the first was killed or has finished.
void TweenComponent::OnEnable() {
    if (state_.made) return;
    state_.made = true;
    Make(autoPlay);
}

void TweenComponent::OnDestroy() { state_.tween.Kill(); }

// Make(true) disregards autoPlay: an explicit Play starts the new tween even where the first one
// would have been made paused.
void TweenComponent::Play() {
    if (state_.tween.IsActive()) state_.tween.Play();
    else Make(true);
}

void TweenComponent::Pause() { state_.tween.Pause(); }

void TweenComponent::Restart() {
    if (state_.tween.IsActive()) state_.tween.Restart();
    else Make(true);
}

void TweenComponent::Kill() { state_.tween.Kill(); }

void TweenComponent::Complete() { state_.tween.Complete(); }

// Returns false with tween untouched when the object has nothing to colour. A sprite renderer is
// preferred to a graphic, so with both on the object only the sprite changes.
bool TweenComponent::MakeColourTween(Tween& tween) {
    TweenEngine& tweens = world().tweens();
    // Fade means a canvas group's alpha where there is one.
    if (targetProperty == TweenProperty::Fade)
        if (CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>()) {
            // The tween writes through a pointer into the group, so the group is named as owner:
            // the engine drops a tween whose owner is gone.
            tween = tweens.Value(&group->alpha, group, to.x, duration);
            return true;
        }
    std::function<Color()> get;
    std::function<void(Color)> set;
    const Object* owner = nullptr;
    if (SpriteRenderer* sprite = gameObject()->GetComponent<SpriteRenderer>()) {
        // The accessors run long after this function has returned, so they hold a Ref and test it
        // on each call. With the renderer gone, reading gives a default colour and writing does
        // nothing.
        Ref<SpriteRenderer> r = sprite;
        get = [r] { return r ? r->color : Color{}; };
        set = [r](Color c) {
            if (r) r->color = c;
        };
        owner = sprite;
    } else if (Graphic* graphic = gameObject()->GetComponent<Graphic>()) {
        Ref<Graphic> r = graphic;
        get = [r] { return r ? r->color : Color{}; };
        set = [r](Color c) {
            if (r) r->color = c;
        };
        owner = graphic;
    } else {
        return false;
    }
    if (targetProperty == TweenProperty::Color) {
        // The target's alpha is read now, when the tween is made: at a current alpha of 0.5, a
        // `to` of (0, 0, 1) aims at (0, 0, 1, 0.5).
        Color current = get();
        tween = tweens.Tint(owner, get, set, Color{to.x, to.y, to.z, current.a}, duration);
    } else {
        tween = tweens.Fade(owner, get, set, to.x, duration);
    }
    return true;
}

void TweenComponent::Make(bool play) {
    // Set here too, so that a Play or Restart before the first enable is not followed by a second
    // tween from OnEnable.
    state_.made = true;
    TweenEngine& tweens = world().tweens();
    Transform* t = transform();
    Tween tween;
    switch (targetProperty) {
        case TweenProperty::Position: tween = tweens.Move(t, to, duration); break;
        case TweenProperty::LocalPosition: tween = tweens.Move(t, to, duration, Space::Local); break;
        case TweenProperty::LocalPositionX: tween = tweens.MoveAxis(t, 0, to.x, duration, Space::Local); break;
        case TweenProperty::LocalPositionY: tween = tweens.MoveAxis(t, 1, to.x, duration, Space::Local); break;
        case TweenProperty::LocalScale: tween = tweens.Scale(t, to, duration); break;
        case TweenProperty::Rotation: tween = tweens.Rotate(t, to, duration); break;
        case TweenProperty::LocalRotation:
            tween = tweens.Rotate(t, to, duration, RotateMode::Shortest, Space::Local);
            break;
        case TweenProperty::Color:
        case TweenProperty::Alpha:
        case TweenProperty::Fade:
            // The stored handle is left alone on failure. As made stays true, enabling again does
            // not repeat the message, but Play tries anew.
            if (!MakeColourTween(tween)) {
                world().log().Write("TweenComponent on " + gameObject()->Name() + ": " +
                                    EnumNames<TweenProperty>::names[static_cast<int>(targetProperty)] +
                                    " needs a sprite renderer, an image, a text or a canvas group; nothing is played");
                return;
            }
            break;
    }
    // These properties animate one float, so their start value has to be given as one float as
    // well.
    const bool single = targetProperty == TweenProperty::LocalPositionX ||
                        targetProperty == TweenProperty::LocalPositionY || targetProperty == TweenProperty::Alpha ||
                        targetProperty == TweenProperty::Fade;
    if (useFrom) {
        if (targetProperty == TweenProperty::Color) tween.From(Color{from.x, from.y, from.z, 1});
        else if (single) tween.From(from.x);
        else tween.From(from);
    }
    // The callbacks look the component up when they run, and invoke nothing if it is gone by then.
    Ref<TweenComponent> self(this);
    tween.SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetId(id)
        .SetRelative(relative)
        .SetAutoKill(autoKill)
        .OnComplete([self] {
            if (TweenComponent* c = self.Get()) c->onComplete.Invoke();
        })
        .OnStepComplete([self] {
            if (TweenComponent* c = self.Get()) c->onStepComplete.Invoke();
        });
    // The engine makes every tween playing, so one that should wait has to be paused afterwards.
    if (!play) tween.Pause();
    state_.tween = tween;
}

}  // namespace engine
