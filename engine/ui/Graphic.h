#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Base of the controls that draw something in a screen-space tree. The
/// pointer hits only graphics that are raycast targets; a control without
/// one (a bare Button) cannot be pressed.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// The rectangle in screen pixels; empty when not under a Canvas.
    Rect ScreenRect() const;

    /// Registers the fields every graphic shares.
    template <class T>
    static void DescribeFields(TypeBuilder<T>& t) {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace engine
