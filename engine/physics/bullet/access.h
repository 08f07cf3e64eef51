/*
 * Gives the backend one door to the components' own fields. Links come back as references, so a
 * caller changes them in place, while stored velocities are copies.
 */
#pragma once
// Private: the backend's view of the physics components' state.
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

struct Access {
    static BackendLink<ColliderProxy>& link(Collider& c) { return c.link_; }
    static const BackendLink<ColliderProxy>& link(const Collider& c) { return c.link_; }
    static BackendLink<BodyProxy>& link(Rigidbody& r) { return r.link_; }
    static const BackendLink<BodyProxy>& link(const Rigidbody& r) { return r.link_; }
    static Vec3 storedVelocity(const Rigidbody& r) { return r.velocity_; }
    static Vec3 storedAngularVelocity(const Rigidbody& r) { return r.angularVelocity_; }
    // moveController calls this after the move and before the hit reports, so receivers already
    // see the new flags and velocity.
    static void setControllerResult(CharacterController& c, CollisionFlags flags, Vec3 velocity) {
        c.flags_ = flags;
        c.velocity_ = velocity;
    }
};

} // namespace engine::physics_detail
