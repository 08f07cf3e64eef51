#pragma once
// The volume a view or the sun's shadow map sees, as six planes taken from a
// view-projection matrix; tests for spheres and boxes against it.
#include "engine/math/mat4.h"

namespace engine {

struct Frustum {
    /// ax + by + cz + d >= 0 inside; (a, b, c) of unit length.
    Vec4 planes[6];
    explicit Frustum(const Mat4& viewProjection);

    bool sphere(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
        return true;
    }

    enum class Side { Outside, Inside, Crossing };
    /// Where the box `lo`..`hi` lies: wholly outside, wholly inside, or across a plane.
    Side box(Vec3 lo, Vec3 hi) const;
};

} // namespace engine
