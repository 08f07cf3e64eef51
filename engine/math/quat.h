#pragma once
// Rotations as unit quaternions.
//
// Euler angles are degrees applied z (roll) first, then x (pitch), then y (yaw):
// q = yaw * pitch * roll. Reading them back gives each angle in [0, 360).
// Yaw +90 turns forward (0,0,1) into right (1,0,0).
#include "engine/math/vec.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    /// A zero forward gives the identity.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    bool finite() const;
};

inline float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

} // namespace engine
