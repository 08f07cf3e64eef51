/*
 * Puts a checking layer between callers and the physics world, and installs that layer into an
 * engine. Queries are validated first and reach the world only with finite values, a unit
 * direction and a bounded distance; refused ones are logged and answered as if nothing was found.
 * The module owns its World, and World::current() finds it through the current engine, which is
 * how components reach it when they go live.
 */
#include "engine/physics/physics_module.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet/geometry.h"
#include "engine/physics/bullet/world.h"

namespace engine {

namespace physics_detail {
// Null without a current engine or without an installed module, so each caller has to test for it.
World* World::current() {
    Engine* e = Engine::currentOrNull();
    PhysicsModule* m = e ? e->service<PhysicsModule>() : nullptr;
    return m ? &m->world() : nullptr;
}
} // namespace physics_detail

namespace {

/// Checks a ray; false (with a log line) when it must not reach the world.
bool checkRay(const Ray& ray, float& maxDistance, Vec3& dir) {
    // Only NaN is refused as a distance at this point, because infinity is the default for an
    // unlimited ray and is cut down below.
    if (!ray.origin.finite() || !ray.direction.finite() || std::isnan(maxDistance)) {
        log::warn("physics: refused a ray with a non-finite origin, direction or distance");
        return false;
    }
    // With a unit direction, distances along the ray are in metres: (0, 0, 5) becomes (0, 0, 1),
    // so a limit of 10 means 10 metres and not 50.
    dir = ray.direction.normalized();
    if (dir.sqrLength() == 0.0f) {
        log::warn("physics: refused a ray with a zero direction");
        return false;
    }
    if (maxDistance < 0.0f) {
        log::warn("physics: refused a ray with a negative distance");
        return false;
    }
    // Written back through the reference, so the caller passes the bounded value on. Infinity
    // becomes kFarDistance; a limit of 0 stays 0.
    maxDistance = std::min(maxDistance, physics_detail::kFarDistance);
    return true;
}

// A radius of 0 is accepted and makes the query test a single point.
bool checkSphere(Vec3 center, float radius) {
    if (!center.finite() || !std::isfinite(radius) || radius < 0.0f) {
        log::warn("physics: refused a sphere query with a non-finite center or a bad radius");
        return false;
    }
    return true;
}

} // namespace

PhysicsModule::PhysicsModule() : world_(std::make_unique<physics_detail::World>()) {}
// Defined here, where World is a complete type, because the unique_ptr needs that to delete it.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::fixedStep(float dt) {
    world_->step(dt);
}
void PhysicsModule::sceneLoaded(Scene&) {
    world_->optimize();
}

std::optional<RaycastHit> PhysicsModule::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    Vec3 dir;
    if (!checkRay(ray, maxDistance, dir)) return std::nullopt;
    return world_->raycast(ray.origin, dir, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsModule::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                  QueryTriggers triggers) {
    Vec3 dir;
    if (!checkRay(ray, maxDistance, dir)) return {};
    return world_->raycastAll(ray.origin, dir, maxDistance, mask, triggers);
}

std::vector<Collider*> PhysicsModule::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
    // The engine:: prefix is required: inside the class the plain name finds the member
    // checkSphere(), which hides the helper above.
    if (!engine::checkSphere(center, radius)) return {};
    return world_->overlapSphere(center, radius, mask, triggers, false);
}

bool PhysicsModule::checkSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    if (!engine::checkSphere(center, radius)) return false;
    // Only whether the list is empty matters here. A refused sphere has already returned false,
    // the same answer as for a free space.
    return !world_->overlapSphere(center, radius, mask, triggers, true).empty();
}

void PhysicsModule::syncTransforms() {
    world_->syncTransforms();
}
Vec3 PhysicsModule::gravity() const {
    return world_->gravity();
}

void PhysicsModule::setGravity(Vec3 g) {
    // On refusal the earlier gravity stays in force.
    if (!g.finite()) {
        log::warn("physics: refused a non-finite gravity");
        return;
    }
    world_->setGravity(g);
}

const PhysicsModule::StepProfile& PhysicsModule::lastStep() const {
    return world_->profile;
}
std::size_t PhysicsModule::colliderCount() const {
    return world_->colliderCount();
}
std::size_t PhysicsModule::bodyCount() const {
    return world_->bodyCount();
}
std::size_t PhysicsModule::triggerPairCount() const {
    return world_->triggerPairCount();
}

// Calling this again on the same engine does nothing, so live components are not added twice.
void installPhysics(Engine& engine) {
    if (engine.service<PhysicsModule>()) return;
    PhysicsModule& m = engine.addModule(std::make_unique<PhysicsModule>());
    // Resting trigger pairs report stays only while a side listens: physics hears when
    // that changes.
    engine.lifecycle().recordTriggerListenerChanges();
    // Whatever is live already joins now: bodies first, so that colliders find them.
    Engine* previous = Engine::currentOrNull();
    // World::current() resolves through the current engine, so this one has to be current while
    // components join. The former engine is restored at the end; if there was none, this one stays
    // current.
    engine.makeCurrent();
    // The active scene may be null and is then skipped. Inactive components are passed over too,
    // as their own onEnable() registers them later.
    for (Scene* s : {engine.scenes().activeScene(), &engine.scenes().persistentScene()}) {
        if (!s) continue;
        for (Rigidbody* rb : s->findObjectsOfType<Rigidbody>())
            if (rb->isActiveAndEnabled()) m.world().addBody(*rb);
        for (Collider* c : s->findObjectsOfType<Collider>())
            if (c->isActiveAndEnabled()) m.world().addCollider(*c);
    }
    if (previous) previous->makeCurrent();
}

} // namespace engine
