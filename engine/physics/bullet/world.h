#pragma once
// Private: the physics world behind PhysicsModule. Components talk to it through
// their BackendLink; the Bullet objects live in the proxies (proxies.h).
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

struct BulletWorld;
class TriggerTracker;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the current engine's physics module, or null.
    static World* current();

    // Colliders (called from the components).
    void addCollider(Collider& c);
    /// Ends the collider's trigger pairs (with exits when `report`) and drops it.
    void removeCollider(Collider& c, bool report);
    void colliderChanged(Collider& c);
    void triggerChanged(Collider& c);
    Rigidbody* attachedRigidbody(const Collider& c) const;

    // Bodies.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    Vec3 velocity(const Rigidbody& rb) const;
    void setVelocity(Rigidbody& rb, Vec3 v);
    Vec3 angularVelocity(const Rigidbody& rb) const;
    void setAngularVelocity(Rigidbody& rb, Vec3 w);
    void addForce(Rigidbody& rb, Vec3 f, ForceMode mode);
    void addTorque(Rigidbody& rb, Vec3 t, ForceMode mode);
    bool isSleeping(const Rigidbody& rb) const;
    void wakeUp(Rigidbody& rb);
    Vec3 bodyPosition(const Rigidbody& rb) const;
    Quat bodyRotation(const Rigidbody& rb) const;

    CollisionFlags moveController(CharacterController& cc, Vec3 displacement);

    // Stepping.
    void step(float dt);
    void syncTransforms();
    void optimize();

    // Queries; inputs are checked by the caller (unit direction, finite values).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask,
                                      QueryTriggers triggers);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask,
                                       QueryTriggers triggers);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers, bool firstOnly);
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t triggerPairCount() const;
    PhysicsModule::StepProfile profile;

    // ---- backend internals (used by the backend's sources) ----
    BulletWorld& bt() { return *bt_; }
    BodyProxy* findBody(const Collider& c) const;
    void buildCollider(ColliderProxy& p);
    void teardownCollider(ColliderProxy& p);
    void rebuildBody(BodyProxy& b);
    void refreshCollider(ColliderProxy& p);
    void writeBack();
    /// Collider hit by a ray or sweep: the object's own collider or a compound part.
    ColliderProxy* resolve(const void* collisionObject, int childIndex) const;
    /// Exact ray test against one collider (any shape).
    bool rayCollider(const ColliderProxy& p, Vec3 origin, Vec3 dir, float maxDistance, float& t,
                     Vec3& normal) const;

    /// A fixed collider (static solid, or trigger not on a body) takes part in the
    /// next step's contact tests; it rests again after that step.
    void wake(ColliderProxy& p);
    /// Puts the collider's object into the broadphase (fixed colliders) or the world.
    void insertObject(ColliderProxy& p, int group, int mask);
    void eraseObject(ColliderProxy& p);

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<Ref<Collider>> woken_;
    /// Colliders whose transforms changed since the last sync (the only ones it reads).
    std::vector<Ref<Collider>> moved_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;

private:
    std::unique_ptr<BulletWorld> bt_;
    std::unique_ptr<TriggerTracker> triggers_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool stepping_ = false;
    /// Fixed colliders placed since the tree of resting boxes was last rebuilt, and the
    /// steps since the last of them (they join that tree a few steps after placing).
    int placedFixed_ = 0, stepsSincePlaced_ = 0;
};

} // namespace engine::physics_detail
