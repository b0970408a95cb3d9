#include "engine/render/ScreenBarsFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Registry.h"

namespace engine {
namespace {

float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The rounded window's "radius" through a point, with each axis divided by its stretch.
float Squircle(float x, float y) { return std::sqrt(std::sqrt(x * x * x * x + y * y * y * y)); }

}  // namespace

float ScreenBarsFilter::Darkness(Vec2 p, float size, float smooth, float stretchX, float stretchY) {
    const float open = std::clamp(size / kOpenSize, 0.0f, 1.0f);
    if (open <= 0) return 1;
    if (open >= 1) return 0;
    const float sx = std::max(std::fabs(stretchX), 1e-4f), sy = std::max(std::fabs(stretchY), 1e-4f);
    const float edge = std::max(smooth, 1e-5f);
    // Fully open, the window's inner edge passes through the screen's corners,
    // so the soft band lies wholly off screen.
    const float corner = Squircle(0.5f / sx, 0.5f / sy);
    const float outer = open * (corner + edge);
    const float r = Squircle((p.x - 0.5f) / sx, (p.y - 0.5f) / sy);
    return SmoothStep(outer - edge, outer, r);
}

float ScreenBarsFilter::DarknessAt(Vec2 p) const {
    if (!IsActiveAndEnabled()) return 0;
    return Darkness(p, Size, Smooth, StretchX, StretchY);
}

ENGINE_REGISTER_COMPONENT(ScreenBarsFilter) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("Size", &ScreenBarsFilter::Size);
    t.Field("Smooth", &ScreenBarsFilter::Smooth);
    t.Field("StretchX", &ScreenBarsFilter::StretchX);
    t.Field("StretchY", &ScreenBarsFilter::StretchY);
    t.Operation("SetSize", &ScreenBarsFilter::SetSize);
}

}  // namespace engine
