#pragma once
// One axis of a screen-space control: axis 0 is x (across), axis 1 is y (up).
// Sliders, scrollbars and scroll views work along one axis with the same code
// for both, picking the coordinate they need with these.

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

inline float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float Along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
/// The rectangle's low edge on the axis (left or bottom).
inline float StartAlong(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
inline float LengthAlong(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }

/// Where a press at `screen` grabs a drag handle: canvas units from the
/// handle's centre to the pointer along the axis, so the handle can keep that
/// distance instead of jumping under the finger. 0 when there is no handle or
/// the press is off it.
float HandleGrabOffset(const RectTransform* handle, Vec2 screen, int axis);

}  // namespace engine
