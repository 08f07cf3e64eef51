/*
 * Guards the settings of a capsule-shaped collider so that only usable numbers reach the physics
 * world. The constructor takes its four values together or not at all, while each setter tests one
 * value, logs and leaves the old one on refusal, or stores it and then calls notifyShapeChanged().
 * Storing comes first because the world is handed this same object and has to find the new value
 * in it.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
bool validLength(float v) {
    return std::isfinite(v) && v >= 0;
}
} // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vec3 center)
    : Collider(Shape::Capsule) {
    // One bad value drops the other three too: radius 1, height 4, axis 3 leaves radius 0.5,
    // height 2, axis 1.
    if (validLength(radius) && validLength(height) && direction >= 0 && direction <= 2 &&
        center.finite()) {
        radius_ = radius;
        height_ = height;
        direction_ = direction;
        center_ = center;
    } else {
        log::warn("physics: capsule collider refused invalid settings (kept the defaults)");
    }
}

void CapsuleCollider::setCenter(Vec3 center) {
    if (!center.finite()) {
        log::warn("physics: capsule collider of '", gameObject().name(),
                  "' refused a non-finite center");
        return;
    }
    center_ = center;
    notifyShapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    if (!validLength(radius)) {
        log::warn("physics: capsule collider of '", gameObject().name(),
                  "' refused a non-finite or negative radius");
        return;
    }
    radius_ = radius;
    notifyShapeChanged();
}

// Height is not compared with the radius, so 0.6 with radius 0.5 is stored as given and height()
// returns 0.6.
void CapsuleCollider::setHeight(float height) {
    if (!validLength(height)) {
        log::warn("physics: capsule collider of '", gameObject().name(),
                  "' refused a non-finite or negative height");
        return;
    }
    height_ = height;
    notifyShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        log::warn("physics: capsule collider of '", gameObject().name(), "' refused axis ", axis);
        return;
    }
    direction_ = axis;
    notifyShapeChanged();
}

} // namespace engine
