#pragma once
// Column-major 4x4 matrix for placements and projections.
#include "engine/math/quat.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // m[col * 4 + row]

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
    static Mat4 translation(Vec3 t);
    /// Perspective projection for a left-handed view (camera looks down +z), depth to [-1, 1].
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ);
    /// View matrix of a camera at `position` with orientation `rotation`.
    static Mat4 view(Vec3 position, const Quat& rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Vec4 transform(Vec4 v) const;
    Mat4 inverse() const;
};

} // namespace engine
