/*
 * Holds a body's settings and motion and passes them on to the physics world while link_.world is
 * set. The numeric setters refuse bad values with a log line before anything is stored, so a
 * refused call leaves the body as it was. Getters of motion and placement ask the world when
 * linked, and otherwise fall back to the stored velocities or the object's transform. Enabling
 * adds the body to the current world; disabling copies its motion back and removes it.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/world.h"

namespace engine {

namespace {
// NaN and infinity fail along with negatives; zero passes, so drag can be turned off.
bool finiteNonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}
} // namespace

Rigidbody::~Rigidbody() {
    if (link_.world) link_.world->removeBody(*this);
}

void Rigidbody::onEnable() {
    if (auto* w = physics_detail::World::current()) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (!link_.world) return;
    // Kept, so that enabling the body again resumes its motion.
    velocity_ = link_.world->velocity(*this);
    angularVelocity_ = link_.world->angularVelocity(*this);
    // Must come after both reads, which need the body still in the world.
    link_.world->removeBody(*this);
}

void Rigidbody::settingsChanged() {
    if (link_.world) link_.world->bodyChanged(*this);
}

void Rigidbody::setMass(float kg) {
    // Zero is refused too, since addForce divides an impulse by the mass.
    if (!std::isfinite(kg) || kg <= 0) {
        log::warn("physics: rigidbody of '", gameObject().name(), "' refused mass ", kg);
        return;
    }
    mass_ = kg;
    settingsChanged();
}

void Rigidbody::setDrag(float drag) {
    if (!finiteNonNegative(drag)) {
        log::warn("physics: rigidbody of '", gameObject().name(), "' refused drag ", drag);
        return;
    }
    drag_ = drag;
    settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!finiteNonNegative(drag)) {
        log::warn("physics: rigidbody of '", gameObject().name(), "' refused angular drag ", drag);
        return;
    }
    angularDrag_ = drag;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    // An unchanged value returns early, so the world is not told of a change that did not happen.
    if (use == useGravity_) return;
    useGravity_ = use;
    settingsChanged();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    settingsChanged();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    settingsChanged();
}

Vec3 Rigidbody::velocity() const {
    return link_.world ? link_.world->velocity(*this) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!v.finite()) {
        log::warn("physics: rigidbody of '", gameObject().name(),
                  "' refused a non-finite velocity");
        return;
    }
    // The stored copy is what velocity() returns while unlinked; a linked body answers from the
    // world.
    velocity_ = v;
    if (link_.world) link_.world->setVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const {
    return link_.world ? link_.world->angularVelocity(*this) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!w.finite()) {
        log::warn("physics: rigidbody of '", gameObject().name(),
                  "' refused a non-finite angular velocity");
        return;
    }
    angularVelocity_ = w;
    if (link_.world) link_.world->setAngularVelocity(*this, w);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!force.finite()) {
        log::warn("physics: rigidbody of '", gameObject().name(), "' refused a non-finite force");
        return;
    }
    if (link_.world) {
        link_.world->addForce(*this, force, mode);
    } else if (!isKinematic_) {
        // Without a world only the instant modes act, straight on the stored velocity: an impulse
        // of 10 on a mass of 2 adds 5 m/s. Force and Acceleration need a step to act over, so they
        // are dropped.
        if (mode == ForceMode::Impulse)
            velocity_ += force / mass_;
        else if (mode == ForceMode::VelocityChange)
            velocity_ += force;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!torque.finite()) {
        log::warn("physics: rigidbody of '", gameObject().name(), "' refused a non-finite torque");
        return;
    }
    if (link_.world) link_.world->addTorque(*this, torque, mode);
}

bool Rigidbody::isSleeping() const {
    return link_.world && link_.world->isSleeping(*this);
}

void Rigidbody::wakeUp() {
    if (link_.world) link_.world->wakeUp(*this);
}

Vec3 Rigidbody::position() const {
    return link_.world ? link_.world->bodyPosition(*this) : transform().position();
}

Quat Rigidbody::rotation() const {
    return link_.world ? link_.world->bodyRotation(*this) : transform().rotation();
}

} // namespace engine
