/*
 * Turns a view-projection matrix into six inward-facing planes and sorts boxes against them by
 * testing two corners per plane.
 */
#include "engine/render/frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) {
        return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    // A point is in view when -w <= x <= w in clip space, so w + x >= 0 gives row 3 plus row 0,
    // and likewise for the rest.
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
    for (Vec4& p : planes) {
        const float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Unit normals make the plane value a true distance, which sphere() compares with a
        // radius.
        if (l > 0) p = {p.x / l, p.y / l, p.z / l, p.w / l};
    }
}

Frustum::Side Frustum::box(Vec3 lo, Vec3 hi) const {
    bool crossing = false;
    for (const Vec4& p : planes) {
        // The corner furthest along the plane's normal, and the one furthest against it.
        const Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        const Vec3 near{p.x >= 0 ? lo.x : hi.x, p.y >= 0 ? lo.y : hi.y, p.z >= 0 ? lo.z : hi.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return Side::Outside;
        if (p.x * near.x + p.y * near.y + p.z * near.z + p.w < 0) crossing = true;
    }
    return crossing ? Side::Crossing : Side::Inside;
}

} // namespace engine
