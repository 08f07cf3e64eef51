#pragma once
// Private: what the world keeps for each collider and each body, Bullet objects included.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet/geometry.h"
#include "engine/physics/bullet/pair_index.h"
#include "engine/physics/bullet/world.h"

namespace engine::physics_detail {

/// How a collider is represented in the Bullet world.
enum class Role : std::uint8_t {
    None,       ///< refused (a mesh on a body): takes no part
    Static,     ///< own fixed object
    Trigger,    ///< own object without contact response, follows its transform
    Member,     ///< a child shape of its body's compound
    Controller, ///< own kinematic capsule, moved by CharacterController::move
};

// Broadphase groups: which kinds of object need contact tests with each other. Two
// fixed colliders (static solids, triggers without a body) never pair here: the
// trigger tracker finds their overlaps itself when one of them moves.
enum : int {
    kGroupStatic = 1,
    kGroupDynamic = 2,
    kGroupKinematic = 4,
    kGroupTrigger = 8, ///< triggers that move with a body
    kGroupController = 16,
    kGroupFixedTrigger = 32,
    kGroupAll = 63,
};
// Tags in btCollisionObject::getUserIndex().
enum : int { kTagCollider = 1, kTagBody = 2 };

struct MeshData {
    std::vector<float> vertices; ///< scaled local vertices, xyz
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct ColliderProxy final : TransformObserver {
    Collider* collider = nullptr;
    World* world = nullptr;
    Handle handle;
    Role role = Role::None;
    BodyProxy* body = nullptr;                      ///< Member, or a Trigger that moves with a body
    Geom geom;                                      ///< as of the last sync
    btTransform local = btTransform::getIdentity(); ///< Member: placement in the body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; ///< Static, Trigger, Controller
    std::unique_ptr<MeshData> mesh;
    std::uint64_t seenVersion = 0;
    std::size_t slot = 0;
    bool refusalLogged = false;
    /// Its transform changed since the last sync (it is in the world's list of moves).
    bool moved = false;
    /// Its object is in the broadphase only, not in the world's list of objects: a
    /// fixed collider at rest costs nothing per step.
    bool outsideWorldList = false;

    /// A static solid, or a trigger not on a body: it rests until moved in code.
    bool fixed() const { return role == Role::Static || (role == Role::Trigger && !body); }
    void transformChanged() override;
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    Handle handle;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> members;  ///< solid parts, in child-shape order
    std::vector<ColliderProxy*> triggers; ///< triggers that move with the body
    std::uint64_t seenVersion = 0;
    std::size_t slot = 0;
    bool wasActive = true;
    bool dying = false;
    bool needsRebuild = false;
};

struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    PairIndex pairs;
    btDbvtBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

inline ColliderProxy* colliderOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagCollider ? static_cast<ColliderProxy*>(o->getUserPointer())
                                                  : nullptr;
}
inline BodyProxy* bodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<BodyProxy*>(o->getUserPointer())
                                              : nullptr;
}

} // namespace engine::physics_detail
