#pragma once
// Private: world-space shapes of colliders and exact tests against them. No Bullet
// here, so that the components' own sources can use it too.
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_bounds.h"

namespace engine::physics_detail {

/// A collider's shape placed in the world, with the object's scale applied.
struct Geom {
    Collider::Shape kind = Collider::Shape::Box;
    Vec3 pos{};            ///< shape centre (mesh: the object's origin)
    Quat rot{};            ///< shape axes (controllers: always upright)
    Vec3 half{};           ///< box half extents; mesh: half size of the scaled local bounds
    Vec3 meshMid{};        ///< mesh: centre of the scaled local bounds, local axes
    Vec3 scale{1, 1, 1};   ///< mesh: the scale baked into its vertices
    float radius = 0;      ///< sphere, capsule
    float halfSegment = 0; ///< capsule: half the distance between the cap centres
    int axis = 1;          ///< capsule: local axis
};

Geom computeGeom(const Collider& collider);
/// Same sizes (placement aside): the backend shape can stay.
bool sameDims(const Geom& a, const Geom& b);
WorldBounds geomBounds(const Geom& g);
/// The capsule's axis in world space (unit).
Vec3 capsuleAxis(const Geom& g);

/// Exact ray test against a box, sphere or capsule. `dir` is unit. No hit when the
/// origin is inside the shape. A hit at exactly maxDistance counts.
bool rayPrimitive(const Geom& g, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal);
/// Box, sphere or capsule touching the sphere (touching counts).
bool spherePrimitive(const Geom& g, Vec3 center, float radius);
Vec3 closestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
Vec3 closestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);

/// Limit used in place of an infinite query distance, metres.
inline constexpr float kFarDistance = 1.0e5f;

} // namespace engine::physics_detail
