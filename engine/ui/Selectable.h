#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDragHandler.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Base of the controls that take the pointer (buttons, sliders, toggles,
/// scrollbars). It keeps the state the drawing backend shows: the target
/// graphic's colour is multiplied by the colour of the current state.
class Selectable : public Behaviour {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    /// The graphic that shows the state; empty means the graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Selectable() = default;
    /// Copies the settings, not the pointer state.
    Selectable(const Selectable& o);

    /// Its own switch, and every canvas group above agrees.
    bool IsInteractable() const;
    /// Pressed while the pointer that went down on it is still over it.
    State CurrentState() const;
    bool IsPressed() const { return CurrentState() == State::Pressed; }
    /// The colour the target graphic is multiplied by in the current state.
    Color CurrentTint() const;
    Graphic* TargetGraphic() const;

    void SetInteractable(bool value) { interactable = value; }

    void OnDisable() override;

    /// Registers the fields every selectable shares.
    template <class T>
    static void DescribeFields(TypeBuilder<T>& t) {
        t.Field("interactable", &Selectable::interactable);
        t.Field("targetGraphic", &Selectable::targetGraphic);
        t.Field("normalColor", &Selectable::normalColor);
        t.Field("pressedColor", &Selectable::pressedColor);
        t.Field("disabledColor", &Selectable::disabledColor);
        t.Operation("SetInteractable", &Selectable::SetInteractable);
    }

protected:
    /// The pointer went down on this control while it was interactable.
    virtual void OnPointerPress(const UiPointerEvent&) {}
    /// The pointer came up over this control after pressing it, and the
    /// control is still interactable.
    virtual void OnPointerClick() {}
    /// The press went to this control and the pointer is still down.
    bool HoldsPointer() const { return pointerDown_; }

private:
    friend class UiSystem;
    /// The state when the canvas groups above allow interaction or not
    /// (the UI system knows that from its walk down the tree).
    State StateGiven(bool groupsAllow) const;
    Color TintOf(State s) const;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
