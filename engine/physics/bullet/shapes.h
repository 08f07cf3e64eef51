#pragma once
// Private: Bullet shapes for a collider's current geometry.
namespace engine::physics_detail {

struct ColliderProxy;

/// Makes p.shape (and p.mesh) from p.geom and the collider's settings. False when
/// the collider has nothing to collide with (an empty mesh).
bool buildShape(ColliderProxy& p);

} // namespace engine::physics_detail
