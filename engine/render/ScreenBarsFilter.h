#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

/// A full-screen camera filter that closes the picture behind black: a
/// window with rounded corners (a squircle, |x|^4 + |y|^4 = r^4) centred on
/// the screen shrinks to nothing as Size goes from 0.8 (the window holds the
/// whole screen: no black anywhere) to 0 (all black). Smooth is the width of
/// the soft edge in screen units; StretchX and StretchY widen or narrow the
/// window along each axis. Drawn only while enabled.
class ScreenBarsFilter : public Cloneable<ScreenBarsFilter, Behaviour> {
public:
    static constexpr float kOpenSize = 0.8f;

    // Named as content and the game's scripts write them.
    float Size = 0.55f;
    float Smooth = 0.01f;
    float StretchX = 1;
    float StretchY = 1;

    /// Darkness at a normalized screen point (0..1 from the bottom-left):
    /// 0 shows the picture, 1 is black. Non-increasing in size.
    static float Darkness(Vec2 screenPoint, float size, float smooth, float stretchX, float stretchY);
    /// Darkness with this filter's values; 0 everywhere while it is not active and enabled.
    float DarknessAt(Vec2 screenPoint) const;

    void SetSize(float s) { Size = s; }
};

}  // namespace engine
