/*
 * Gives components free functions for physics queries and forwards each to the PhysicsModule of
 * the current engine. The module is looked up anew on every call, so a change of current engine
 * takes effect at once. Without a module each function returns a neutral result, and argument
 * checks are left to the module.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/physics_module.h"

namespace engine::Physics {

namespace {
// Returns null when there is no current engine or it has no physics module, so callers must test
// the result. The warning flag is shared by all functions here: a gravity() call can use up the
// one log line.
PhysicsModule* module() {
    Engine* e = Engine::currentOrNull();
    PhysicsModule* m = e ? e->service<PhysicsModule>() : nullptr;
    if (!m) {
        static bool warned = false;
        if (!warned) log::warn("physics: a query was made but no physics module is installed");
        warned = true;
    }
    return m;
}
} // namespace

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                  QueryTriggers triggers) {
    // A missing module and a ray that hits nothing both give nullopt, so the caller cannot tell
    // them apart.
    PhysicsModule* m = module();
    return m ? m->raycast(ray, maxDistance, mask, triggers) : std::nullopt;
}

std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                  QueryTriggers triggers) {
    // The direction need not be of unit length, as the module normalizes it.
    return raycast(Ray{origin, direction}, maxDistance, mask, triggers);
}

std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                   QueryTriggers triggers) {
    PhysicsModule* m = module();
    return m ? m->raycastAll(ray, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                   QueryTriggers triggers) {
    return raycastAll(Ray{origin, direction}, maxDistance, mask, triggers);
}

std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask,
                                     QueryTriggers triggers) {
    PhysicsModule* m = module();
    return m ? m->overlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

bool checkSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    PhysicsModule* m = module();
    return m && m->checkSphere(center, radius, mask, triggers);
}

void syncTransforms() {
    if (PhysicsModule* m = module()) m->syncTransforms();
}

Vec3 gravity() {
    PhysicsModule* m = module();
    // Code that reads gravity still gets a downward pull of 9.81 when no module is installed.
    return m ? m->gravity() : Vec3{0.0f, -9.81f, 0.0f};
}

void setGravity(Vec3 g) {
    if (PhysicsModule* m = module()) m->setGravity(g);
}

} // namespace engine::Physics
