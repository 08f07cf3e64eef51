#pragma once
// Physics queries for components: the installed PhysicsModule of the current engine.
//
// Queries see colliders as of the last physics step, plus colliders enabled, disabled
// or resized since. A transform moved in code is seen from the next step on; call
// syncTransforms() first when a query in the same frame must see it.
// Without an installed physics module, queries log once and find nothing.
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace engine::Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Nearest hit along the ray within `maxDistance` metres (a hit at exactly
/// maxDistance counts). A collider the ray starts inside is not hit.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                  LayerMask mask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide);
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                  LayerMask mask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide);
/// One hit per collider, nearest first (equal distances in the fixed order of the
/// colliders' handles).
std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                   LayerMask mask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide);
std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   LayerMask mask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide);
/// Colliders touching the sphere (touching counts), in the fixed order of their handles.
std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
bool checkSphere(Vec3 center, float radius, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);

/// Makes transforms moved in code visible to queries now.
void syncTransforms();
Vec3 gravity();
void setGravity(Vec3 g);

} // namespace engine::Physics
