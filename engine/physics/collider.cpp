/*
 * Ties a collider component to the physics world for as long as it is live. Enabling hands it to
 * the current world; from then on link_.world decides whether a change, a removal or a body lookup
 * goes to that world. With an empty link, changes stay in the component's own fields.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/geometry.h"
#include "engine/physics/bullet/world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// The static flag limits this to one line per process, however many components go live.
void warnNoPhysics() {
    static bool warned = false;
    if (warned) return;
    warned = true;
    log::warn("physics: a collider or body went live but no physics module is installed");
}
} // namespace

Collider::~Collider() {
    // Only reached while still in the world when an object dies without its onDisable
    // (a scene torn down without an engine): leave quietly.
    if (link_.world) link_.world->removeCollider(*this, false);
}

void Collider::onEnable() {
    // Without a world the collider stays unlinked; installPhysics() later adds those that are
    // still active.
    if (auto* w = physics_detail::World::current())
        w->addCollider(*this);
    else
        warnNoPhysics();
}

void Collider::onDisable() {
    if (link_.world) link_.world->removeCollider(*this, true);
}

// Setting the present value returns before the controller test, so passing false to a controller
// logs nothing.
void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    if (shape_ == Shape::Controller) {
        log::warn("physics: '", gameObject().name(),
                  "': a character controller cannot be a trigger");
        return;
    }
    isTrigger_ = trigger;
    if (link_.world) link_.world->triggerChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (link_.world) return link_.world->attachedRigidbody(*this);
    if (shape_ == Shape::Controller) return nullptr;
    // Walks from the collider's own object towards the root and skips disabled bodies. If the
    // parent's body is disabled and the grandparent's is enabled, the grandparent's is returned.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

WorldBounds Collider::bounds() const {
    return physics_detail::geomBounds(physics_detail::computeGeom(*this));
}

int Collider::layer() const {
    return gameObject().layer();
}

void Collider::notifyShapeChanged() {
    if (link_.world) link_.world->colliderChanged(*this);
}

} // namespace engine
