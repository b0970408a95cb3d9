/*
 * Gets a graphic's screen rectangle by working out its layout anew on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Graphic::ScreenRect() const {
    auto frame = RectTransform::FrameOf(*gameObject());
    return frame ? frame->ScreenRect() : Rect{};
}

}  // namespace engine
