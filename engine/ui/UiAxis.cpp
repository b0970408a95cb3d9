/*
 * Measures, in canvas units, how far from its centre a handle was pressed along one axis.
 */
#include "engine/ui/UiAxis.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HandleGrabOffset(const RectTransform* handle, Vec2 screen, int axis) {
    if (!handle) return 0;
    auto frame = RectTransform::FrameOf(*handle->gameObject());
    if (!frame || !frame->canvas) return 0;
    Rect r = frame->CanvasRect();
    Vec2 p = frame->canvas->ScreenToCanvas(screen);
    if (!r.Contains(p)) return 0;
    // A handle spanning 100 to 140 pressed at 130 gives 130 - 120 = 10.
    return Along(p, axis) - Along(r.Center(), axis);
}

}  // namespace engine
