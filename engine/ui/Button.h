#pragma once

#include <functional>

#include "engine/scene/DesignerEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that runs its click event when the pointer is released over it
/// after going down on it. Releasing elsewhere, dragging the scroll view it
/// sits in, or a non-interactable state (its own or a canvas group's) give
/// no click.
class Button final : public Cloneable<Button, Selectable> {
public:
    DesignerEvent onClick;

    /// Adds a run-time listener to onClick; returns its id for RemoveListener.
    int AddClickListener(std::function<void()> fn) { return onClick.AddListener(std::move(fn)); }

protected:
    void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace engine
