/*
 * Converts between screen pixels and canvas units. Each conversion asks the UI system for the
 * current screen size and works out the scale again, so a resize needs no notification here. A
 * canvas is in the UI system's list only while enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/ExactComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// With the default 1280x720 and match 1, a 1920x1080 screen gives log2(1.5) for the height, so the
// scale is 1.5. A reference size of zero or less has no usable ratio and gives 1.
float Canvas::ScaleFactor() const {
    Vec2 screen = world().ui().ScreenSize();
    if (referenceWidth <= 0 || referenceHeight <= 0) return 1;
    // Mixing in log space keeps the result symmetric: doubling width and
    // halving height at match 0.5 leaves the scale at 1.
    float logWidth = std::log2(screen.x / referenceWidth);
    float logHeight = std::log2(screen.y / referenceHeight);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(Lerp(logWidth, logHeight, match));
}

Vec2 Canvas::Size() const { return world().ui().ScreenSize() / ScaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    float s = ScaleFactor();
    return {screen.x / s, (world().ui().ScreenSize().y - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    float s = ScaleFactor();
    return {canvas.x * s, world().ui().ScreenSize().y - canvas.y * s};
}

Rect Canvas::CanvasToScreen(Rect r) const {
    float s = ScaleFactor();
    // Flipping y makes the upper edge, r.y + r.h, the one that counts as the rectangle's screen y.
    return {r.x * s, world().ui().ScreenSize().y - (r.y + r.h) * s, r.w * s, r.h * s};
}

Canvas* Canvas::RootOf(const GameObject& go) {
    Canvas* found = nullptr;
    // Later finds overwrite earlier ones, so the walk ends with the top-most canvas.
    for (const GameObject* g = &go; g; g = g->Parent())
        if (auto* c = FindExact<Canvas>(*g)) found = c;
    return found;
}

void Canvas::OnEnable() { world().ui().AddCanvas(this); }
void Canvas::OnDisable() { world().ui().RemoveCanvas(this); }

ENGINE_REGISTER_COMPONENT(Canvas) {
    t.Field("referenceWidth", &Canvas::referenceWidth);
    t.Field("referenceHeight", &Canvas::referenceHeight);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
