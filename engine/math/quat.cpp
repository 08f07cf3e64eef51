/*
 * Creates, combines and reads rotations stored as quaternions. Products apply the right-hand
 * factor first, and euler(), eulerAngles() and Mat4::trs() all depend on that convention. Rotating
 * a vector assumes unit length, which the constructors here provide; normalized() restores it
 * after arithmetic that drifts. A quaternion and its negation are the same rotation, so the
 * interpolation and angle functions allow for either sign.
 */
#include "engine/math/quat.h"

#include <cmath>

namespace engine {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.normalized();
    // normalized() turns a very short axis into zero, and without a direction there is nothing to
    // turn about.
    if (n.sqrLength() == 0.0f) return identity();
    // A quaternion stores half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
    const float h = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    const Quat qx = angleAxis(xDeg, Vec3::right());
    const Quat qy = angleAxis(yDeg, Vec3::up());
    const Quat qz = angleAxis(zDeg, Vec3::forward());
    return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * conjugate(q) into two cross products, which holds for unit length. With yaw +90,
// forward gives t = (1.414, 0, 0), and the sum comes to (1, 0, 0), which is right.
Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Written as a negated test so that a NaN length also gives the identity.
    if (!(l > 1e-12f)) return identity();
    return {x / l, y / l, z / l, w / l};
}

bool Quat::finite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix entries of q = yaw * pitch * roll (see header).
    const Quat q = normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m00 = 1 - 2 * (yy + zz);
    const float m02 = 2 * (xz + wy);
    const float m10 = 2 * (xy + wz);
    const float m11 = 1 - 2 * (xx + zz);
    const float m12 = 2 * (yz - wx);
    const float m20 = 2 * (xz - wy);
    const float m22 = 1 - 2 * (xx + yy);

    // Rounding can push this sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // The limit lies at a pitch of about 89.92 degrees. Beyond it cos(pitch) nears zero, and it is
    // a factor of both arguments in each atan2 below, so yaw and roll could no longer be told
    // apart.
    if (std::fabs(sx) < 0.999999f) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        ex = sx > 0 ? kPi / 2 : -kPi / 2;
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    // Negative angles come back as their positive equivalent: a pitch of -10 reads as 350.
    return {wrapDegrees360(ex * kRad2Deg), wrapDegrees360(ey * kRad2Deg),
            wrapDegrees360(ez * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f.sqrLength() == 0.0f) return identity();
    Vec3 r = cross(up, f).normalized();
    if (r.sqrLength() == 0.0f) {
        // Forward parallel to up: any perpendicular right will do.
        r = cross(Vec3::forward(), f).normalized();
        // Reached when forward lies along z and up gave no usable right vector either, for
        // instance when both point along z.
        if (r.sqrLength() == 0.0f) r = cross(Vec3::right(), f).normalized();
    }
    // Already unit length, since f and r are unit vectors at right angles.
    const Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component known to be well away from zero, as s is four
    // times that component and divides the others. A half turn about y has trace -1 and goes to
    // the m11 branch, where s = 4 and y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat slerpUnclamped(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float c = dot(a, b);
    // Flipping one end keeps its rotation but picks the shorter way round.
    if (c < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // Here sin(theta) is close to zero and would be a poor divisor, so a straight blend is
    // normalised instead. It also catches a dot product rounded above 1, which acos could not
    // take.
    if (c > 0.9995f) {
        const Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    const float theta = std::acos(c);
    const float s = std::sin(theta);
    // The weights follow the arc, and t outside 0 to 1 continues past the ends. Halfway between
    // ends with theta = 90 degrees both weights are 0.707.
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

float angleBetween(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q count as equal, so the result stays within 0 to 180
    // degrees. The cap keeps rounding from giving acos a value above 1.
    const float c = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(c) * kRad2Deg;
}

} // namespace engine
