/*
 * Takes the rectangle from the object's RectTransform frame, or a default Rect without one.
 */
#include "Graphic.h"

#include "GameObject.h"
#include "RectTransform.h"

namespace engine {

Rect Graphic::ScreenRect() const {
    auto frame = RectTransform::FrameOf(*gameObject());
    return frame ? frame->ScreenRect() : Rect{};
}

}  // namespace engine
