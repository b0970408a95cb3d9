/*
 * Does the rotation and matrix arithmetic behind transforms. Euler angles in degrees become a
 * quaternion through a fixed axis order, and ToEuler reads them back in that same order. Matrices
 * are column-major with the translation in elements 12 to 14, a layout that TRS, the products and
 * the inverse all share. Vectors are columns, so in a product the right-hand matrix acts first.
 */
#include "engine/core/Math.h"

namespace engine {

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    float len = axis.Length();
    // An axis without length gives no direction, so a default Quat is returned instead of dividing
    // by zero.
    if (len <= 0) return {};
    axis = axis / len;
    // Quaternions carry half the angle: 90 degrees about z gives z and w of about 0.707.
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::FromEuler(Vec3 deg) {
    Quat qx = AngleAxis(deg.x, {1, 0, 0});
    Quat qy = AngleAxis(deg.y, {0, 1, 0});
    Quat qz = AngleAxis(deg.z, {0, 0, 1});
    // The rightmost factor acts first: a vector is turned about z, then x, then y.
    return (qy * qx * qz).Normalized();
}

Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n <= 0) return {};
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::Rotate(Vec3 v) const {
    // v' = q v q*, expanded.
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    // This short form holds only for a unit quaternion. For 90 degrees about z and v = (1,0,0), t
    // is (0,1.414,0); the sum below adds (0,1,0) and (-1,0,0) and gives (0,1,0).
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Vec3 Quat::ToEuler() const {
    // Rotation matrix of R = Ry * Rx * Rz, read back.
    float xx = x * x, yy = y * y, zz = z * z;
    float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    float r02 = 2 * (xz + wy), r22 = 1 - 2 * (xx + yy);
    float r10 = 2 * (xy + wz), r11 = 1 - 2 * (xx + zz), r12 = 2 * (yz - wx);
    float r00 = 1 - 2 * (yy + zz), r20 = 2 * (xz - wy);
    // Rounding can push the value just past 1, where asin would give NaN.
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Within about a quarter degree of x = ±90, the y and z turns share one axis and cannot be
        // told apart. The whole turn goes to y and z is set to 0.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) nears zero and the division below would lose precision,
    // so blend linearly and renormalise.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. t is not clamped.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // Each scale factor multiplies a whole column, so scaling happens along the local axes before
    // the rotation.
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = 2 * (xy + wz) * s.x;
    r.m[2] = 2 * (xz - wy) * s.x;
    r.m[3] = 0;
    r.m[4] = 2 * (xy - wz) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = 2 * (yz + wx) * s.y;
    r.m[7] = 0;
    r.m[8] = 2 * (xz + wy) * s.z;
    r.m[9] = 2 * (yz - wx) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            // The element at a row and column is m[column * 4 + row]: row elements of the left
            // matrix meet column elements of the right.
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

// The bottom row is not read and nothing is divided by w, so this suits affine matrices, not
// perspective ones.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as directions and offsets need; InverseAffine relies on that.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    // Cofactors of the first row: they give the determinant and, divided by it, become the first
    // column of the inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    if (std::fabs(det) < 1e-12f) {
        // Flat in depth (a zero z scale, which 2D scenes do carry): the plane
        // still maps one to one, so points in it go back to their own local
        // places; depth has none and comes back 0. Degenerate in the plane
        // too: identity keeps callers finite.
        const float det2 = a * e - b * d;
        if (std::fabs(det2) < 1e-12f) return r;
        const float inv2 = 1.0f / det2;
        // The inverse of the upper 2x2 part: x and y scales of 2 and 4 give det2 = 8, then 4/8 =
        // 0.5 and 2/8 = 0.25.
        r.m[0] = e * inv2;
        r.m[1] = -d * inv2;
        r.m[4] = -b * inv2;
        r.m[5] = a * inv2;
        r.m[10] = 0;
        const Vec3 t2 = r.MultiplyVector({m[12], m[13], 0});
        r.m[12] = -t2.x;
        r.m[13] = -t2.y;
        r.m[14] = 0;
        return r;
    }
    float inv = 1.0f / det;
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    // Undoing p = L*q + t gives q = inv(L)*p - inv(L)*t, so the 3x3 part must be filled in before
    // the translation is computed.
    Vec3 t = r.MultiplyVector({m[12], m[13], m[14]});
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

}  // namespace engine
