/*
 * Supplies the arithmetic for placing and testing things in space, as plain values with no shared
 * state. A pose travels from a translation, a quaternion and a scale through Mat4::TRS into one
 * matrix, and such matrices chain by multiplication with the outer one on the left. Default values
 * are neutral where that matters: zero vectors, the identity rotation and matrix, opaque white.
 * Comparison comes in two forms, exact operator== and NearlyEqual with a tolerance.
 */
#pragma once
// Small value types the engine and the game share: vectors, colours,
// quaternions and affine matrices. Angles at the interface are in degrees.

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected and lies on the z = 0 plane. The
    // way back drops z and has to be asked for with xy().
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped, so values outside [0, 1] extrapolate: Lerp(10, 20, 1.5) gives 25.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// The tolerance is absolute and inclusive. Near 10000 neighbouring floats are about 0.001 apart,
// so there the default eps accepts equal values only. A NaN on either side gives false.
inline bool NearlyEqual(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }
inline bool NearlyEqual(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return NearlyEqual(a.x, b.x, eps) && NearlyEqual(a.y, b.y, eps) && NearlyEqual(a.z, b.z, eps);
}

/// Wraps an angle into [0, 360).
inline float WrapDegrees(float deg) {
    // fmod keeps the sign of its input: 725 becomes 5, but -90 stays -90 and needs the turn added
    // below to become 270.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;  // keeps -0.00001 from reading as 359.99999
    return r;
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    // Compares components, not rotations: q and its negation turn things the same way yet are
    // unequal here.
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    /// Euler angles in degrees, applied z first, then x, then y.
    static Quat FromEuler(Vec3 deg);
    static Quat AngleAxis(float deg, Vec3 axis);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 ToEuler() const;
    // Hamilton product, where order matters: a * b applies b first and then a, so a parent's
    // rotation goes on the left of its child's.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 Rotate(Vec3 v) const;
    // This is the conjugate, which equals the inverse only for a unit quaternion. Normalize first
    // if the length may have drifted.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    /// Spherical interpolation along the shorter arc.
    static Quat Slerp(Quat a, Quat b, float t);
    // For unit quaternions this is the cosine of half the angle between them. A negative result
    // means one should be negated to take the shorter arc.
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

/// Column-major affine 4x4 matrix.
struct Mat4 {
    // Each group of four is a column, so the translation sits in elements 12 to 14 and not at the
    // end of each row.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 InverseAffine() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

/// Axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half size
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2; }
    /// Strictly inside on x and y: a point on the edge is outside.
    bool ContainsStrict2D(Vec3 p) const {
        // z is ignored. A point on the edge shared by two touching boxes is in neither, and a box
        // with a zero x or y extent contains nothing.
        return p.x > center.x - extents.x && p.x < center.x + extents.x && p.y > center.y - extents.y &&
               p.y < center.y + extents.y;
    }
    // Corners -1 and 3 on an axis give center 1 and extent 2. mn must not exceed mx, or the extent
    // turns negative and no point tests as inside.
    static Bounds FromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
};

/// A rectangle in pixels or world units; origin at (x, y).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, unlike Bounds::ContainsStrict2D, so a point on the border of
    // two adjoining rectangles is in both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
