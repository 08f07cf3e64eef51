/*
 * Turns a collider and its transform into a world-space Geom, then answers bounds, ray and sphere
 * questions from that Geom alone. A Geom is a snapshot, so computeGeom has to run again after the
 * object moves or its shape changes. The ray tests work out a distance and a normal, and write
 * them out only on a hit. Meshes get bounds here but no ray or sphere test.
 */
#include "engine/physics/bullet/geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics_detail {

namespace {
Vec3 absVec(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float comp(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
Vec3 unitAxis(int i) {
    return i == 0 ? Vec3::right() : (i == 1 ? Vec3::up() : Vec3::forward());
}
// Below this a size is treated as this, so that no shape is degenerate.
constexpr float kMinExtent = 1e-4f;
} // namespace

Geom computeGeom(const Collider& collider) {
    const Transform& t = collider.transform();
    // Magnitudes only, so a mirrored object does not end up with negative extents or radii.
    const Vec3 s = absVec(t.lossyScale());
    Geom g;
    g.kind = collider.shape();
    g.rot = t.rotation();
    switch (collider.shape()) {
    case Collider::Shape::Box: {
        const auto& b = static_cast<const BoxCollider&>(collider);
        g.pos = t.transformPoint(b.center());
        // Size 2, 1, 4 under scale 1, 3, 0.5 gives halves of 1, 1.5, 1.
        g.half = scale(b.size(), s) * 0.5f;
        g.half = {std::max(g.half.x, kMinExtent), std::max(g.half.y, kMinExtent),
                  std::max(g.half.z, kMinExtent)};
        break;
    }
    case Collider::Shape::Sphere: {
        const auto& sp = static_cast<const SphereCollider&>(collider);
        g.pos = t.transformPoint(sp.center());
        // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5
        // under scale 1, 2, 3 becomes 1.5.
        g.radius = std::max(sp.radius() * std::max({s.x, s.y, s.z}), kMinExtent);
        break;
    }
    case Collider::Shape::Capsule: {
        const auto& c = static_cast<const CapsuleCollider&>(collider);
        g.pos = t.transformPoint(c.center());
        g.axis = c.direction();
        const float sAxis = comp(s, g.axis);
        // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0, that is z
        // and x.
        const float sSide = std::max(comp(s, (g.axis + 1) % 3), comp(s, (g.axis + 2) % 3));
        g.radius = std::max(c.radius() * sSide, kMinExtent);
        // The height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5. A
        // height below twice the radius gives 0, and the capsule acts as a sphere.
        g.halfSegment = std::max(0.0f, c.height() * sAxis * 0.5f - g.radius);
        break;
    }
    case Collider::Shape::Controller: {
        const auto& c = static_cast<const CharacterController&>(collider);
        g.pos = t.transformPoint(c.center());
        // The object's rotation is dropped for the shape's axes, so a tilted object still has an
        // upright capsule.
        g.rot = Quat::identity();
        g.axis = 1;
        g.radius = std::max(c.radius() * std::max(s.x, s.z), kMinExtent);
        g.halfSegment = std::max(0.0f, c.height() * s.y * 0.5f - g.radius);
        break;
    }
    case Collider::Shape::Mesh: {
        const auto& m = static_cast<const MeshCollider&>(collider);
        g.pos = t.position();
        g.scale = s;
        // The scale is non-negative, so lo stays below hi. Bounds of -1 to 3 under scale 2 become
        // -2 to 6: middle 2, half 4.
        const Vec3 lo = scale(m.localMin(), s), hi = scale(m.localMax(), s);
        g.meshMid = (lo + hi) * 0.5f;
        g.half = (hi - lo) * 0.5f;
        break;
    }
    }
    return g;
}

// The comparison is exact, so even a tiny change in scale counts as a new size.
bool sameDims(const Geom& a, const Geom& b) {
    return a.kind == b.kind && a.half == b.half && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis && a.scale == b.scale &&
           a.meshMid == b.meshMid;
}

Vec3 capsuleAxis(const Geom& g) {
    return g.rot * unitAxis(g.axis);
}

WorldBounds geomBounds(const Geom& g) {
    switch (g.kind) {
    case Collider::Shape::Sphere:
        return WorldBounds::fromCenterExtents(g.pos, Vec3{g.radius, g.radius, g.radius});
    case Collider::Shape::Capsule:
    case Collider::Shape::Controller: {
        // The segment's reach along each world axis, to which the radius is added on all three.
        // Lying along x with half segment 1 and radius 0.5, the extents are 1.5, 0.5, 0.5.
        const Vec3 a = absVec(capsuleAxis(g)) * g.halfSegment;
        return WorldBounds::fromCenterExtents(g.pos, a + Vec3{g.radius, g.radius, g.radius});
    }
    case Collider::Shape::Box:
    case Collider::Shape::Mesh: {
        // Extents of a rotated box: the absolute rotation matrix applied to the halves.
        const Vec3 ax = absVec(g.rot * Vec3::right()), ay = absVec(g.rot * Vec3::up()),
                   az = absVec(g.rot * Vec3::forward());
        const Vec3 e = ax * g.half.x + ay * g.half.y + az * g.half.z;
        // A mesh's position is its object's origin, so the middle of its bounds must be rotated
        // into place first.
        const Vec3 c = g.kind == Collider::Shape::Mesh ? g.pos + g.rot * g.meshMid : g.pos;
        return WorldBounds::fromCenterExtents(c, e);
    }
    }
    return {};
}

Vec3 closestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = ab.sqrLength();
    // Both ends coincide when a capsule has no straight part; returning here avoids dividing by
    // zero.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

namespace {

// Works in the box's own frame, where each axis bounds the ray to an interval of distances. The
// ray hits if the three intervals overlap, and the latest entry is the hit. Rotation keeps
// lengths, so the distance needs no conversion back.
bool rayBox(const Geom& g, Vec3 origin, Vec3 dir, float maxDistance, float& tOut, Vec3& nOut) {
    const Quat inv = g.rot.inverse();
    const Vec3 o = inv * (origin - g.pos);
    const Vec3 d = inv * dir;
    const float oc[3] = {o.x, o.y, o.z}, dc[3] = {d.x, d.y, d.z},
                h[3] = {g.half.x, g.half.y, g.half.z};
    // The comparison is strict: an origin exactly on a face is not inside and can still hit at
    // distance 0.
    if (std::fabs(o.x) < h[0] && std::fabs(o.y) < h[1] && std::fabs(o.z) < h[2]) return false;
    float tNear = -1e30f, tFar = 1e30f;
    int nearAxis = -1;
    float nearSign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // the axis sets no limit. This also keeps the division below finite.
        if (std::fabs(dc[i]) < 1e-12f) {
            if (oc[i] < -h[i] || oc[i] > h[i]) return false;
            continue;
        }
        const float inv_d = 1.0f / dc[i];
        // With half extent 1, an origin at -3 heading +1 gives 2 and 4. From 3 heading -1 it gives
        // 4 and 2, so they are swapped and the entry face is +h.
        float t0 = (-h[i] - oc[i]) * inv_d, t1 = (h[i] - oc[i]) * inv_d;
        float sign = -1.0f; // entering through the -h face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // On a tie, as at an edge, the earlier axis keeps the normal.
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    // A negative entry distance means the box lies behind the origin. No axis is set only when the
    // direction is practically zero.
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    Vec3 n{};
    (nearAxis == 0 ? n.x : nearAxis == 1 ? n.y : n.z) = nearSign;
    tOut = tNear;
    nOut = g.rot * n;
    return true;
}

// Solves the quadratic with a leading factor of 1, which holds only for a unit direction. For
// radius 1 seen from 3 away, cc is 8, b is -3 and disc is 1, so the hit is at 2.
bool raySphere(Vec3 c, float r, Vec3 origin, Vec3 dir, float maxDistance, float& tOut, Vec3& nOut) {
    const Vec3 m = origin - c;
    const float cc = m.sqrLength() - r * r;
    if (cc < 0.0f) return false; // inside
    const float b = dot(m, dir);
    if (b > 0.0f) return false; // outside and pointing away
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // Rounding can push the root just below zero for an origin on the surface.
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    tOut = t;
    nOut = (origin + dir * t - c).normalized();
    return true;
}

// Tests the cylinder's side and then a sphere at each end, keeping the nearest hit. The spheres'
// hidden halves do no harm, since a ray coming in through the side reaches the side first.
bool rayCapsule(const Geom& g, Vec3 origin, Vec3 dir, float maxDistance, float& tOut, Vec3& nOut) {
    const Vec3 axis = capsuleAxis(g);
    const Vec3 a = g.pos - axis * g.halfSegment, b = g.pos + axis * g.halfSegment;
    const float r = g.radius;
    if ((closestPointOnSegment(origin, a, b) - origin).sqrLength() < r * r) return false;
    float best = maxDistance;
    bool found = false;
    Vec3 bestN{};
    // Side of the cylinder: solve in the plane orthogonal to the axis.
    if (g.halfSegment > 0.0f) {
        const Vec3 m = origin - a;
        const Vec3 dPerp = dir - axis * dot(dir, axis);
        const Vec3 mPerp = m - axis * dot(m, axis);
        const float qa = dPerp.sqrLength();
        // A ray along the axis can only enter through a cap, and qa would be a near-zero divisor.
        if (qa > 1e-12f) {
            const float qb = dot(mPerp, dPerp);
            const float qc = mPerp.sqrLength() - r * r;
            const float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                if (t >= 0.0f && t <= best) {
                    const Vec3 p = origin + dir * t;
                    const float along = dot(p - a, axis);
                    // The quadratic describes an endless cylinder; hits beyond the segment's ends
                    // are left to the caps.
                    if (along >= 0.0f && along <= 2.0f * g.halfSegment) {
                        best = t;
                        found = true;
                        bestN = (p - (a + axis * along)).normalized();
                    }
                }
            }
        }
    }
    // Passing best as the limit means a cap can replace the side hit only if it is no farther
    // away.
    for (Vec3 c : {a, b}) {
        float t;
        Vec3 n;
        if (raySphere(c, r, origin, dir, best, t, n) && t <= best) {
            best = t;
            bestN = n;
            found = true;
        }
    }
    if (!found) return false;
    tOut = best;
    nOut = bestN;
    return true;
}

} // namespace

bool rayPrimitive(const Geom& g, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal) {
    switch (g.kind) {
    case Collider::Shape::Box:
        return rayBox(g, origin, dir, maxDistance, t, normal);
    case Collider::Shape::Sphere:
        return raySphere(g.pos, g.radius, origin, dir, maxDistance, t, normal);
    case Collider::Shape::Capsule:
    case Collider::Shape::Controller:
        return rayCapsule(g, origin, dir, maxDistance, t, normal);
    case Collider::Shape::Mesh:
        return false;
    }
    return false;
}

bool spherePrimitive(const Geom& g, Vec3 center, float radius) {
    switch (g.kind) {
    case Collider::Shape::Box: {
        const Vec3 p = g.rot.inverse() * (center - g.pos);
        // Clamping gives the box point nearest to the centre. A centre inside the box is its own
        // nearest point, so the distance is 0 and the test passes.
        const Vec3 q{std::clamp(p.x, -g.half.x, g.half.x), std::clamp(p.y, -g.half.y, g.half.y),
                     std::clamp(p.z, -g.half.z, g.half.z)};
        return (p - q).sqrLength() <= radius * radius;
    }
    case Collider::Shape::Sphere: {
        const float r = radius + g.radius;
        return (center - g.pos).sqrLength() <= r * r;
    }
    case Collider::Shape::Capsule:
    case Collider::Shape::Controller: {
        const Vec3 axis = capsuleAxis(g);
        const Vec3 c = closestPointOnSegment(center, g.pos - axis * g.halfSegment,
                                             g.pos + axis * g.halfSegment);
        const float r = radius + g.radius;
        return (center - c).sqrLength() <= r * r;
    }
    case Collider::Shape::Mesh:
        return false;
    }
    return false;
}

// Rules out corners and edges one by one, and what is left projects onto the face. With a at 0, 0,
// b at 2, 0 and c at 0, 2, the point 1, -1 gives vc = -8, d1 = 2 and d3 = -2, so edge ab answers
// with 1, 0.
Vec3 closestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Voronoi regions of the triangle (vertices, edges, face).
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // Proportional to c's weight in the projected point; zero or less puts that point on or beyond
    // edge ab. vb and va do the same for b and a.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Dividing by the sum turns the three values into weights adding up to 1. In the same
    // triangle, a point above 0.5, 0.5 gives va 8, vb 4 and vc 4, so b and c weigh 0.25 each.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace engine::physics_detail
