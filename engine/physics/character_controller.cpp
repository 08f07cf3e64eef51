/*
 * Checks a character controller's settings and passes its moves on to the physics world. The
 * collision work is done by World::moveController(); the code here decides whether a move may
 * reach it. Radius, height and center are part of the collider's shape, so their setters notify
 * the world, whereas step offset, slope limit and skin width are only stored.
 */
#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/world.h"

namespace engine {

namespace {
bool finiteNonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}
} // namespace

CharacterController::CharacterController(float radius, float height, Vec3 center)
    : Collider(Shape::Controller) {
    // The radius must be above 0, but a height of 0 is accepted. Height is not tested against the
    // radius either: radius 0.5 with height 0.4 passes.
    if (std::isfinite(radius) && radius > 0 && finiteNonNegative(height) && center.finite()) {
        radius_ = radius;
        height_ = height;
        center_ = center;
    } else {
        log::warn("physics: character controller refused invalid settings (kept the defaults)");
    }
}

// None can mean that nothing was touched or that no move took place: the input was refused, no
// world is current, or the controller is inactive. Those early returns leave flags_ and velocity_
// alone, so isGrounded() and velocity() go on describing an earlier move.
CollisionFlags CharacterController::move(Vec3 displacement) {
    if (!displacement.finite()) {
        log::warn("physics: character controller of '", gameObject().name(),
                  "' refused a non-finite move");
        return CollisionFlags::None;
    }
    auto* world = physics_detail::World::current();
    if (!world || !isActiveAndEnabled()) return CollisionFlags::None;
    return world->moveController(*this, displacement);
}

void CharacterController::setRadius(float radius) {
    // The finiteness test is needed beside the comparison: NaN <= 0 is false, so NaN would
    // otherwise be stored.
    if (!std::isfinite(radius) || radius <= 0) {
        log::warn("physics: character controller of '", gameObject().name(), "' refused radius ",
                  radius);
        return;
    }
    radius_ = radius;
    notifyShapeChanged();
}

void CharacterController::setHeight(float height) {
    if (!finiteNonNegative(height)) {
        log::warn("physics: character controller of '", gameObject().name(), "' refused height ",
                  height);
        return;
    }
    height_ = height;
    notifyShapeChanged();
}

void CharacterController::setCenter(Vec3 center) {
    if (!center.finite()) {
        log::warn("physics: character controller of '", gameObject().name(),
                  "' refused a non-finite center");
        return;
    }
    center_ = center;
    notifyShapeChanged();
}

void CharacterController::setStepOffset(float metres) {
    if (!finiteNonNegative(metres)) {
        log::warn("physics: character controller of '", gameObject().name(),
                  "' refused step offset ", metres);
        return;
    }
    stepOffset_ = metres;
}

void CharacterController::setSlopeLimit(float degrees) {
    // Both ends of the range are accepted, so 0 and 90 are valid limits.
    if (!std::isfinite(degrees) || degrees < 0 || degrees > 90) {
        log::warn("physics: character controller of '", gameObject().name(),
                  "' refused slope limit ", degrees);
        return;
    }
    slopeLimit_ = degrees;
}

void CharacterController::setSkinWidth(float metres) {
    // Zero is refused here, unlike for the step offset, because the controller has to keep a gap
    // to solid colliders.
    if (!std::isfinite(metres) || metres <= 0) {
        log::warn("physics: character controller of '", gameObject().name(),
                  "' refused skin width ", metres);
        return;
    }
    skinWidth_ = metres;
}

} // namespace engine
