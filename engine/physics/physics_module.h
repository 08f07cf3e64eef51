#pragma once
// The physics module: a rigid-body world stepped at the engine's fixed rate (0.02 s),
// trigger reports, queries and character controllers. It runs headless.
//
// Every fixed step: transforms moved in code are pushed to the world, the world is
// stepped, dynamic bodies' transforms are written back, then trigger reports go out.
//
// Trigger reports. A pair is a trigger collider and any other collider (another
// trigger, a static or a moving collider, a character controller) whose volumes
// overlap; colliders of the same object or the same Rigidbody never pair. The first
// step a pair overlaps sends onTriggerEnter, each following step onTriggerStay, the
// step it stops onTriggerExit. Each side's components (Component::kTrigger phase,
// enabled and active) receive the other collider; when a side's collider belongs to a
// Rigidbody on another object, that object's components receive it too, once per
// collider pair. A pair also ends at once, with onTriggerExit, when either collider is
// disabled, its object deactivated or destroyed (reported while both still exist),
// and when a trigger is made solid (unless the other collider is a trigger too).
// Reports within a step go in the order of the colliders' handles.
//
// Compounds: box, sphere and capsule colliders on a Rigidbody's object and on its
// descendants are parts of the body; mesh colliders there are refused.
//
// Cost: a fixed collider (a static solid, or a trigger without a body) costs nothing
// per step while it rests, however many there are: only moved colliders are read at
// the sync, and two resting fixed colliders keep their trigger pair without being
// tested again (their stays go to the components that take trigger reports).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

namespace physics_detail {
class World;
}

class PhysicsModule final : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;
    PhysicsModule(const PhysicsModule&) = delete;
    PhysicsModule& operator=(const PhysicsModule&) = delete;

    void fixedStep(float dt) override;
    void sceneLoaded(Scene& scene) override;

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                      QueryTriggers triggers);
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                       QueryTriggers triggers);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);
    bool checkSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers);
    void syncTransforms();
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    /// Where the time of the last fixed step went, milliseconds.
    struct StepProfile {
        double sync = 0, simulate = 0, writeBack = 0, triggers = 0;
        double total() const { return sync + simulate + writeBack + triggers; }
    };
    const StepProfile& lastStep() const;
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    /// Trigger pairs currently overlapping.
    std::size_t triggerPairCount() const;

    physics_detail::World& world() { return *world_; }

private:
    std::unique_ptr<physics_detail::World> world_;
};

/// Adds the physics module to `engine`; colliders and bodies already live in its scenes
/// join the world at once.
void installPhysics(Engine& engine);

} // namespace engine
