/*
 * Keeps a sphere's center and radius finite and its radius non-negative; each accepted setter call
 * stores the value, then reports the shape change.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// The arguments are judged separately: a refused radius leaves the default 0.5 while a good center
// is still taken, and the other way round.
SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(Shape::Sphere) {
    if (std::isfinite(radius) && radius >= 0)
        radius_ = radius;
    else
        log::warn("physics: sphere collider refused a non-finite or negative radius");
    if (center.finite())
        center_ = center;
    else
        log::warn("physics: sphere collider refused a non-finite center");
}

void SphereCollider::setCenter(Vec3 center) {
    if (!center.finite()) {
        log::warn("physics: sphere collider of '", gameObject().name(),
                  "' refused a non-finite center");
        return;
    }
    center_ = center;
    notifyShapeChanged();
}

void SphereCollider::setRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        log::warn("physics: sphere collider of '", gameObject().name(),
                  "' refused a non-finite or negative radius");
        return;
    }
    radius_ = radius;
    notifyShapeChanged();
}

} // namespace engine
