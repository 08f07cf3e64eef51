/*
 * Keeps a Bullet world in line with the engine's colliders and rigidbodies, each of which has a
 * proxy reached through Access::link. buildCollider picks a collider's role and makes its Bullet
 * side, teardownCollider undoes that, and larger changes run the two in turn. A step copies moved
 * transforms into Bullet, simulates, puts woken fixed colliders back to sleep, writes dynamic
 * poses back and then lets the trigger tracker report. The seenVersion of a proxy tells the
 * world's own writes from moves made elsewhere. Solid parts of a body are children of its
 * compound, in the order of its members list, which resolve relies on.
 */
#include "engine/physics/bullet/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/access.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/proxies.h"
#include "engine/physics/bullet/shapes.h"
#include "engine/physics/bullet/trigger_tracker.h"

namespace engine::physics_detail {

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

btTransform poseOf(const Geom& g) {
    return toBt(g.pos, g.rot);
}
btTransform poseOf(const Transform& t) {
    return toBt(t.position(), t.rotation());
}

// Placements equal within float noise (a tenth of a millimetre, a fifth of a degree):
// re-deriving a part's placement from transforms every step must not look like a move.
bool nearlySame(const btTransform& a, const btTransform& b) {
    // The distance is squared, so 1e-8 stands for 1e-4.
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    // The dot product is the cosine of half the angle between them, and 2e-6 below 1 is about
    // 0.004 radians in full. The absolute value is needed because q and -q are the same rotation.
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1.0f - 2e-6f;
}

// Drag as a loss of about drag * dt per 0.02 s step, in Bullet's per-second damping.
float dampingFor(float drag) {
    if (drag <= 0.0f) return 0.0f;
    // Each 0.02 s step is to divide the speed by 1 + drag * 0.02, fifty times a second, while
    // Bullet multiplies by (1 - damping) to the power dt. Drag 1 gives 1 - 1.02^-50, about 0.63,
    // and one step then leaves 1 / 1.02 of the speed.
    return std::clamp(1.0f - std::pow(1.0f + drag * 0.02f, -50.0f), 0.0f, 1.0f);
}

int bodyGroup(const Rigidbody& rb) {
    return rb.isKinematic() ? kGroupKinematic : kGroupDynamic;
}
// Bullet makes a pair only if each side's mask holds the other's group. Kinematic bodies leave out
// static, kinematic and controller objects, none of which the solver could push.
int bodyMask(const Rigidbody& rb) {
    return rb.isKinematic() ? (kGroupDynamic | kGroupTrigger | kGroupFixedTrigger) : kGroupAll;
}

// Gives 0 for a frozen axis and 1 for a free one. Bits 0 to 2 are the position axes and 3 to 5 the
// rotation axes: with only bit 4 set, the rotation factors are (1, 0, 1) and the position factors
// (1, 1, 1).
btVector3 freezeFactors(RigidbodyConstraints c, bool rotation) {
    const int shift = rotation ? 3 : 0;
    const auto bit = [&](int axis) {
        return hasFlag(c, static_cast<RigidbodyConstraints>(1u << (axis + shift))) ? 0.0f : 1.0f;
    };
    return {bit(0), bit(1), bit(2)};
}

} // namespace

World::World()
    : bt_(std::make_unique<BulletWorld>()), triggers_(std::make_unique<TriggerTracker>(*this)) {
    bt_->world.setGravity(toBt(gravity_));
    // Static colliders do not move on their own: their boxes are refreshed when moved.
    bt_->world.setForceUpdateAllAabbs(false);
    // The tree of resting boxes is rebuilt whole after a scene loads; tidying it a
    // little every step (by default a hundredth of its leaves each time a body comes
    // to rest) would make a full shop's products cost time on every step.
    bt_->broadphase.m_fupdates = 0;
}

// Called on transform changes, possibly many times between steps. The flag lets the collider into
// the list once, and syncTransforms lowers it again; Bullet is not touched here.
void ColliderProxy::transformChanged() {
    if (moved || !world) return;
    moved = true;
    world->moved_.emplace_back(collider);
}

// Takes things apart from the outside in: objects and bodies leave the Bullet world while their
// shapes still exist, then each rigid body goes before its compound. Bodies are cleared before
// colliders because the compounds point at shapes the colliders own. No exit reports are sent.
World::~World() {
    for (auto& p : colliders_) {
        eraseObject(*p);
        p->collider->transform().removeObserver(*p);
        Access::link(*p->collider).reset();
    }
    for (auto& b : bodies_) {
        if (b->body) bt_->world.removeRigidBody(b->body.get());
        Access::link(*b->rigidbody).reset();
    }
    for (auto& b : bodies_) {
        b->body.reset();
        b->compound.reset();
    }
    bodies_.clear();
    colliders_.clear();
}

std::size_t World::triggerPairCount() const {
    return triggers_->pairCount();
}

// Bullet hands new world gravity to active bodies only, so it is set on each body here, and
// sleepers are woken to feel it. Kinematic bodies and those without gravity keep theirs.
void World::setGravity(Vec3 g) {
    gravity_ = g;
    bt_->world.setGravity(toBt(g));
    for (auto& b : bodies_) {
        if (!b->body) continue;
        if (b->rigidbody->useGravity() && !b->rigidbody->isKinematic())
            b->body->setGravity(toBt(g));
        b->body->activate(true);
    }
}

// ---- colliders ---------------------------------------------------------------------

BodyProxy* World::findBody(const Collider& c) const {
    // Starts at the collider's own object and goes up, so the nearest body wins. Rigidbodies
    // without a proxy, or on their way out, are passed over, which lets a part fall to an outer
    // body.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                if (BodyProxy* b = Access::link(*rb).proxy; b && !b->dying) return b;
            }
        }
    }
    return nullptr;
}

Rigidbody* World::attachedRigidbody(const Collider& c) const {
    const ColliderProxy* p = Access::link(c).proxy;
    return p && p->body ? p->body->rigidbody : nullptr;
}

void World::addCollider(Collider& c) {
    // Adding a collider twice does nothing.
    if (Access::link(c).proxy) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.handle = c.handle();
    // The slot is the proxy's index in colliders_, which lets removeCollider take it out without a
    // search.
    p.slot = colliders_.size();
    colliders_.push_back(std::move(owned));
    Access::link(c).reset();
    Access::link(c).world = this;
    Access::link(c).proxy = &p;
    p.world = this;
    c.transform().addObserver(p);
    buildCollider(p);
}

// The role and body of the proxy must be settled before this call, because fixed() chooses between
// the two ways in.
void World::insertObject(ColliderProxy& p, int group, int mask) {
    btCollisionObject& obj = *p.object;
    p.outsideWorldList = p.fixed();
    if (!p.outsideWorldList) {
        bt_->world.addCollisionObject(&obj, group, mask);
        return;
    }
    // The broadphase alone finds its contacts and answers queries; the world's own
    // per-step passes over its objects never see it.
    ++placedFixed_;
    // Any new arrival restarts the wait before step rebuilds the tree.
    stepsSincePlaced_ = 0;
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    obj.setBroadphaseHandle(bt_->broadphase.createProxy(
        lo, hi, obj.getCollisionShape()->getShapeType(), &obj, group, mask, &bt_->dispatcher));
}

// Goes out the way the object came in, by the recorded flag and not by fixed(): removeBody clears
// the body of a trigger before it calls this, and fixed() would then answer true for an object
// that is in the world's list.
void World::eraseObject(ColliderProxy& p) {
    if (!p.object) return;
    btCollisionObject& obj = *p.object;
    if (!p.outsideWorldList) {
        bt_->world.removeCollisionObject(&obj);
    } else if (btBroadphaseProxy* bp = obj.getBroadphaseHandle()) {
        // Contact data of the pairs is released first, while the proxy is still there to find them
        // by.
        bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(bp, &bt_->dispatcher);
        bt_->broadphase.destroyProxy(bp, &bt_->dispatcher);
        obj.setBroadphaseHandle(nullptr);
    }
    p.outsideWorldList = false;
}

// Expects a new or torn-down proxy, without shape or object. The order of the tests matters: a
// mesh on a body and an empty mesh are refused first, then come controller, trigger, part of a
// body, and static for what remains. Controllers do not look for a body at all.
void World::buildCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    p.seenVersion = c.transform().version();
    p.geom = computeGeom(c);
    BodyProxy* body = c.shape() == Collider::Shape::Controller ? nullptr : findBody(c);
    p.body = nullptr;
    if (c.shape() == Collider::Shape::Mesh && body) {
        if (!p.refusalLogged) {
            log::warn("physics: mesh collider on '", c.gameObject().name(),
                      "' belongs to a rigidbody; moving meshes are not supported, it is ignored");
            p.refusalLogged = true;
        }
        p.role = Role::None;
        return;
    }
    if (!buildShape(p)) {
        p.role = Role::None;
        return;
    }
    if (c.shape() == Collider::Shape::Controller) {
        p.role = Role::Controller;
    } else if (c.isTrigger()) {
        p.role = Role::Trigger;
        p.body = body;
        if (body) body->triggers.push_back(&p);
    } else if (body) {
        p.role = Role::Member;
        p.body = body;
        body->members.push_back(&p);
        // A solid part gets no object of its own; the rebuilt body takes its shape in, so there is
        // nothing more to do here.
        rebuildBody(*body);
        return;
    } else {
        p.role = Role::Static;
    }

    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(p.shape.get());
    obj->setWorldTransform(poseOf(p.geom));
    obj->setInterpolationWorldTransform(obj->getWorldTransform());
    obj->setUserIndex(kTagCollider);
    // Together with the tag, this is how colliderOf gets from a Bullet object back to the proxy.
    obj->setUserPointer(&p);
    int group = kGroupStatic, mask = kGroupDynamic | kGroupTrigger;
    switch (p.role) {
    case Role::Static:
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        break;
    case Role::Trigger:
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A trigger on a body moves every step; a fixed one only rests between moves.
        obj->forceActivationState(DISABLE_DEACTIVATION);
        if (p.body) {
            group = kGroupTrigger;
            mask = kGroupAll;
        } else {
            // Static is missing from the mask because pairs of two fixed colliders are the trigger
            // tracker's work.
            group = kGroupFixedTrigger;
            mask = kGroupDynamic | kGroupKinematic | kGroupTrigger | kGroupController;
        }
        break;
    case Role::Controller:
        obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        obj->forceActivationState(DISABLE_DEACTIVATION);
        group = kGroupController;
        mask = kGroupDynamic | kGroupTrigger | kGroupFixedTrigger;
        break;
    default:
        break;
    }
    p.object = std::move(obj);
    insertObject(p, group, mask);
    // This grows the box by Bullet's contact margin, which the box given at insertion lacks.
    bt_->world.updateSingleAabb(p.object.get());
    wake(p);
}

// Lets a fixed collider take part in the contact tests of the next step, after which step puts it
// back to sleep, and has the tracker look at its fixed pairs again. Other roles are left alone.
void World::wake(ColliderProxy& p) {
    if (!p.object || !(p.role == Role::Static || (p.role == Role::Trigger && !p.body))) return;
    // Contact tests run for pairs with an active side; two resting fixed colliders keep
    // the contacts found when one of them last moved.
    p.object->forceActivationState(ACTIVE_TAG);
    // Kept as a reference, since the collider may be removed before the step that reads the list.
    woken_.emplace_back(p.collider);
    triggers_->touch(*p.collider);
}

// Empties the proxy but keeps it in colliders_, ready for buildCollider. The touch has to come
// first, because fixed() reads the role and body that are cleared further down.
void World::teardownCollider(ColliderProxy& p) {
    // Its fixed pairs are looked at again (it may come back as something else).
    if (p.fixed()) triggers_->touch(*p.collider);
    if (p.object) {
        eraseObject(p);
        p.object.reset();
    }
    if (p.body) {
        BodyProxy& b = *p.body;
        auto& list = p.role == Role::Member ? b.members : b.triggers;
        // Out of the list before the rebuild, or the new compound would take the shape in again.
        list.erase(std::remove(list.begin(), list.end(), &p), list.end());
        // The compound refers to this shape: it is rebuilt before the shape goes.
        if (p.role == Role::Member) rebuildBody(b);
    }
    p.body = nullptr;
    p.shape.reset();
    p.mesh.reset();
    p.role = Role::None;
}

// The pairs are taken while the handle is at hand and reported last, when the tables are whole
// again, because a report may itself add or remove colliders. Without report they end silently.
void World::removeCollider(Collider& c, bool report) {
    ColliderProxy* p = Access::link(c).proxy;
    if (!p) return;
    auto exits = triggers_->takePairsOf(p->handle);
    if (!report) exits.clear();
    c.transform().removeObserver(*p);
    teardownCollider(*p);
    const std::size_t slot = p->slot;
    // The last proxy fills the gap: with four colliders and slot 1 removed, the one from slot 3
    // moves to slot 1 and its slot is corrected. The removed proxy is destroyed here, so p must
    // not be used afterwards.
    if (slot + 1 != colliders_.size()) {
        colliders_[slot] = std::move(colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();
    Access::link(c).reset();
    triggers_->dispatchExits(exits);
}

// The collider's trigger pairs stay on record through the rebuild, so an overlap that lasts goes
// on without an exit and a new enter. They are ended here only if the collider no longer takes
// part.
void World::colliderChanged(Collider& c) {
    ColliderProxy* p = Access::link(c).proxy;
    if (!p) return;
    teardownCollider(*p);
    buildCollider(*p);
    if (p->role == Role::None) {
        auto exits = triggers_->takePairsOf(p->handle);
        triggers_->dispatchExits(exits);
    }
}

void World::triggerChanged(Collider& c) {
    ColliderProxy* p = Access::link(c).proxy;
    if (!p) return;
    std::vector<TriggerTracker::Pair> exits;
    // A former trigger loses its pairs with solids, which now have no trigger side; a collider
    // that becomes a trigger has nothing to end.
    if (!c.isTrigger()) exits = triggers_->takeSolidPairsOf(p->handle);
    teardownCollider(*p);
    buildCollider(*p);
    triggers_->dispatchExits(exits);
}

// A changed attachment or size means a full rebuild; otherwise only the pose is carried over,
// which is far cheaper.
void World::refreshCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    p.seenVersion = c.transform().version();
    BodyProxy* body = c.shape() == Collider::Shape::Controller ? nullptr : findBody(c);
    const bool wantsMember = body && !c.isTrigger() && c.shape() != Collider::Shape::Mesh;
    const bool refused = body && c.shape() == Collider::Shape::Mesh;
    // The last test also catches a refused mesh that has left its body: its role is still None
    // though nothing refuses it now, so it is built.
    const bool attachmentChanged = body != p.body || (p.role == Role::Member) != wantsMember ||
                                   (p.role == Role::None) != refused;
    const Geom g = computeGeom(c);
    if (attachmentChanged || !sameDims(g, p.geom)) {
        teardownCollider(p);
        buildCollider(p);
        if (p.role == Role::None) {
            auto exits = triggers_->takePairsOf(p.handle);
            triggers_->dispatchExits(exits);
        }
        return;
    }
    p.geom = g;
    switch (p.role) {
    case Role::Static:
    case Role::Trigger:
    case Role::Controller: {
        const btTransform pose = poseOf(g);
        btVector3 oldMin, oldMax;
        // Measured before the new pose is set, as bodies that rested at the old place must be
        // woken too.
        p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), oldMin, oldMax);
        p.object->setWorldTransform(pose);
        p.object->setInterpolationWorldTransform(pose);
        bt_->world.updateSingleAabb(p.object.get());
        wake(p);
        if (p.role != Role::Controller)
            // The contacts kept from before the move are measured again, not found anew,
            // and a box moved straight through another can keep a contact that reads as
            // deeper than ever: the pair would go on until the broadphase drops it, a pair
            // or so a step. Fresh contacts now end every pair the move ended.
            bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                p.object->getBroadphaseHandle(), &bt_->dispatcher);
        if (p.role == Role::Static) {
            // Bodies resting on or against a moved static collider must notice it.
            btVector3 newMin, newMax;
            p.object->getCollisionShape()->getAabb(pose, newMin, newMax);
            // One box around the old and the new place: a move along x from 0..1 to 3..4 wakes
            // sleepers anywhere in 0..4.
            newMin.setMin(oldMin);
            newMax.setMax(oldMax);
            for (auto& b : bodies_) {
                if (!b->body || b->body->isActive()) continue;
                btVector3 bmin, bmax;
                b->body->getAabb(bmin, bmax);
                if (TestAabbAgainstAabb2(bmin, bmax, newMin, newMax)) b->body->activate(true);
            }
        }
        break;
    }
    case Role::Member: {
        // Compared with the body's pose in Bullet, which syncTransforms has already updated, so a
        // part carried along by its body shows no change. A real shift only sets the flag, so
        // several moved parts cost one rebuild.
        const btTransform local = p.body->body->getWorldTransform().inverse() * poseOf(g);
        if (!nearlySame(local, p.local)) p.body->needsRebuild = true;
        break;
    }
    case Role::None:
        break;
    }
}

// Finds the collider behind a Bullet object: the object's own, or the part of a body given by the
// child index.
ColliderProxy* World::resolve(const void* collisionObject, int childIndex) const {
    const auto* o = static_cast<const btCollisionObject*>(collisionObject);
    if (ColliderProxy* p = colliderOf(o)) return p;
    if (BodyProxy* b = bodyOf(o)) {
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->members.size())
            return b->members[static_cast<std::size_t>(childIndex)];
        // A lone part may be used without a compound and then has no child index: -1 finds it
        // here, while with three parts -1 gives null.
        if (b->members.size() == 1) return b->members.front();
    }
    return nullptr;
}

// ---- bodies --------------------------------------------------------------------------

void World::addBody(Rigidbody& rb) {
    if (Access::link(rb).proxy) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.rigidbody = &rb;
    b.handle = rb.handle();
    b.slot = bodies_.size();
    bodies_.push_back(std::move(owned));
    Access::link(rb).reset();
    Access::link(rb).world = this;
    Access::link(rb).proxy = &b;

    b.compound = std::make_unique<btCompoundShape>();
    // Mass 0 and an empty compound are just a start; rebuildBody sets the real values.
    btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, b.compound.get());
    ci.m_startWorldTransform = poseOf(rb.transform());
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserIndex(kTagBody);
    b.body->setUserPointer(&b);
    b.body->setSleepingThresholds(0.1f, 0.1f);
    b.seenVersion = rb.transform().version();
    rebuildBody(b); // applies the settings and adds it to the world
    // The velocities kept on the rigidbody are handed over after the rebuild, which zeroes those
    // of a kinematic body.
    b.body->setLinearVelocity(toBt(Access::storedVelocity(rb)));
    b.body->setAngularVelocity(toBt(Access::storedAngularVelocity(rb)));

    // Colliders already in the world below this body become its parts.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) {
        ColliderProxy* p = Access::link(*c).proxy;
        if (!p || c->shape() == Collider::Shape::Controller) continue;
        // True for a part to which the new body is now the nearest. Parts of a body nested further
        // down keep theirs and are not rebuilt.
        if (findBody(*c) != p->body) {
            teardownCollider(*p);
            buildCollider(*p);
        }
    }
}

void World::removeBody(Rigidbody& rb) {
    BodyProxy* bp = Access::link(rb).proxy;
    if (!bp) return;
    BodyProxy& b = *bp;
    // From here findBody and rebuildBody pass over this body.
    b.dying = true;
    bt_->world.removeRigidBody(b.body.get());
    // Copied, because both lists are cleared before the parts are built again.
    std::vector<ColliderProxy*> parts = b.members;
    parts.insert(parts.end(), b.triggers.begin(), b.triggers.end());
    // The parts are rebuilt on their own (or on an outer body) once the compound is gone.
    b.body.reset();
    b.compound.reset();
    for (ColliderProxy* p : parts) {
        p->body = nullptr;
        if (p->object) {
            eraseObject(*p);
            p->object.reset();
        }
        p->shape.reset();
        p->mesh.reset();
        p->role = Role::None;
    }
    b.members.clear();
    b.triggers.clear();
    const std::size_t slot = b.slot;
    Access::link(rb).reset();
    if (slot + 1 != bodies_.size()) {
        bodies_[slot] = std::move(bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
    // Left to the end, when the body is out of bodies_ and its link is reset, so findBody settles
    // on an outer body or on none. Solid parts then become static.
    for (ColliderProxy* p : parts)
        buildCollider(*p);
}

// Makes the body anew from its rigidbody and parts. It leaves the Bullet world and comes back,
// since the filter groups are given on entry and contact data made for the old shape must go. The
// pose is read from the transform, so that has to be current.
void World::rebuildBody(BodyProxy& b) {
    if (b.dying) return;
    Rigidbody& rb = *b.rigidbody;
    b.needsRebuild = false;
    const btTransform bodyPose = poseOf(rb.transform());
    const btTransform inv = bodyPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    for (ColliderProxy* m : b.members) {
        m->geom = computeGeom(*m->collider);
        // The part's pose seen from the body: without rotation, a body at x = 2 and a part at x =
        // 3 give 1. Children are added in members order, which makes a child index an index into
        // members.
        m->local = inv * poseOf(m->geom);
        m->seenVersion = m->collider->transform().version();
        compound->addChildShape(m->local, m->shape.get());
    }
    btRigidBody& body = *b.body;
    if (body.isInWorld()) bt_->world.removeRigidBody(&body);
    // A single part at the body's origin (a crate) is used as it is: no compound on the
    // hot paths. Parts are found by child index, and a lone part needs none.
    const bool single =
        b.members.size() == 1 && nearlySame(b.members[0]->local, btTransform::getIdentity());
    body.setCollisionShape(single ? b.members[0]->shape.get() : compound.get());
    b.compound = std::move(compound); // the old compound goes only now

    const bool kinematic = rb.isKinematic();
    const float mass = kinematic ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    // A body without parts has no extent to work out inertia from. It stays zero, which Bullet
    // takes as not turning under torque.
    if (!kinematic && b.compound->getNumChildShapes() > 0)
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setDamping(dampingFor(rb.drag()), dampingFor(rb.angularDrag()));
    body.setLinearFactor(freezeFactors(rb.constraints(), false));
    body.setAngularFactor(freezeFactors(rb.constraints(), true));
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setWorldTransform(bodyPose);
    body.setInterpolationWorldTransform(bodyPose);
    b.seenVersion = rb.transform().version();
    // The flag must be right before the body is added, because Bullet gives world gravity to
    // unflagged bodies at that moment.
    if (rb.useGravity() && !kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    bt_->world.addRigidBody(&body, bodyGroup(rb), bodyMask(rb));
    body.setGravity(rb.useGravity() && !kinematic ? toBt(gravity_) : btVector3(0, 0, 0));
    // Forced, because a body that was kinematic is in DISABLE_DEACTIVATION, which the plain setter
    // does not leave. Activation also has writeBack cover the body at least once more.
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.activate(true);
    b.wasActive = true;
}

// The velocities are read before the rebuild and scaled by the new factors after it, so a newly
// frozen axis loses its speed: (3, 0, 4) with x frozen becomes (0, 0, 4).
void World::bodyChanged(Rigidbody& rb) {
    if (BodyProxy* b = Access::link(rb).proxy) {
        const btVector3 v = b->body->getLinearVelocity(), w = b->body->getAngularVelocity();
        rebuildBody(*b);
        if (!rb.isKinematic()) {
            b->body->setLinearVelocity(v * b->body->getLinearFactor());
            b->body->setAngularVelocity(w * b->body->getAngularFactor());
        }
    }
}

// Bullet holds the velocity while the body is in the world; otherwise the value stored for the
// rigidbody is used.
Vec3 World::velocity(const Rigidbody& rb) const {
    const BodyProxy* b = Access::link(rb).proxy;
    return b ? fromBt(b->body->getLinearVelocity()) : Access::storedVelocity(rb);
}
void World::setVelocity(Rigidbody& rb, Vec3 v) {
    BodyProxy* b = Access::link(rb).proxy;
    if (!b || rb.isKinematic()) return;
    // Bullet does not apply the factor when a velocity is set, so frozen axes are cleared here.
    b->body->setLinearVelocity(toBt(v) * b->body->getLinearFactor());
    b->body->activate(true);
}
Vec3 World::angularVelocity(const Rigidbody& rb) const {
    const BodyProxy* b = Access::link(rb).proxy;
    return b ? fromBt(b->body->getAngularVelocity()) : Access::storedAngularVelocity(rb);
}
void World::setAngularVelocity(Rigidbody& rb, Vec3 w) {
    BodyProxy* b = Access::link(rb).proxy;
    if (!b || rb.isKinematic()) return;
    b->body->setAngularVelocity(toBt(w) * b->body->getAngularFactor());
    b->body->activate(true);
}

// Ignored for kinematic bodies and for those not in the world. Forces add up in Bullet until the
// next step, while impulses and velocity changes act on the velocity at once.
void World::addForce(Rigidbody& rb, Vec3 f, ForceMode mode) {
    BodyProxy* b = Access::link(rb).proxy;
    if (!b || rb.isKinematic()) return;
    btRigidBody& body = *b->body;
    const btVector3 v = toBt(f);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(v);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so the mass is multiplied in first: mass 2 and
        // acceleration 3 pass a force of 6.
        body.applyCentralForce(v * rb.mass());
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(v);
        break;
    case ForceMode::VelocityChange:
        // Independent of the mass. The factor is applied by hand, as setting a velocity bypasses
        // it.
        body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
        break;
    }
    body.activate(true);
}

// Force and Impulse go through the body's inertia; the other two modes change the angular velocity
// directly and so apply the angular factor themselves.
void World::addTorque(Rigidbody& rb, Vec3 t, ForceMode mode) {
    BodyProxy* b = Access::link(rb).proxy;
    if (!b || rb.isKinematic()) return;
    btRigidBody& body = *b->body;
    const btVector3 v = toBt(t);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(v);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(v);
        break;
    case ForceMode::Acceleration:
        // An angular acceleration over one step, whatever the inertia.
        body.setAngularVelocity(body.getAngularVelocity() + v * 0.02f * body.getAngularFactor());
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

bool World::isSleeping(const Rigidbody& rb) const {
    const BodyProxy* b = Access::link(rb).proxy;
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}
void World::wakeUp(Rigidbody& rb) {
    if (BodyProxy* b = Access::link(rb).proxy) b->body->activate(true);
}
// Reads Bullet's pose, which can differ from the transform between a move in code and the next
// sync.
Vec3 World::bodyPosition(const Rigidbody& rb) const {
    const BodyProxy* b = Access::link(rb).proxy;
    return b ? fromBt(b->body->getWorldTransform().getOrigin()) : rb.transform().position();
}
Quat World::bodyRotation(const Rigidbody& rb) const {
    const BodyProxy* b = Access::link(rb).proxy;
    return b ? fromBt(b->body->getWorldTransform().getRotation()) : rb.transform().rotation();
}

// ---- stepping --------------------------------------------------------------------------

void World::syncTransforms() {
    // Bodies come first, because refreshCollider measures a part against the pose of its body in
    // Bullet.
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        const Transform& t = b.rigidbody->transform();
        // writeBack records the version after its own write, so a difference means that something
        // else moved the transform.
        if (t.version() == b.seenVersion) continue;
        b.seenVersion = t.version();
        const btTransform pose = poseOf(t);
        b.body->setWorldTransform(pose);
        // Both poses are set alike, so the move is a jump: Bullet would otherwise derive a speed
        // for a kinematic body from the difference.
        b.body->setInterpolationWorldTransform(pose);
        if (b.rigidbody->isKinematic()) {
            b.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            b.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        }
        b.body->activate(true);
        bt_->world.updateSingleAabb(b.body.get());
        // Its parts' transforms changed with it: the loop below checks them.
    }
    // Only the colliders whose transforms changed: the rest cost nothing. A refresh
    // may rebuild a collider, never add or remove one.
    std::vector<Ref<Collider>> moved;
    moved.swap(moved_);
    for (const Ref<Collider>& r : moved) {
        Collider* c = r.get();
        // The collider may have left the world, or been added anew, since it was queued; then
        // there is no proxy or its flag is down, and the entry is skipped.
        ColliderProxy* p = c ? Access::link(*c).proxy : nullptr;
        if (!p || !p->moved) continue;
        p->moved = false;
        // Equal versions mean that a build, a body rebuild or writeBack has already read this
        // transform. The flag is lowered all the same, or later moves would not be queued.
        if (c->transform().version() != p->seenVersion) refreshCollider(*p);
    }
    moved.clear();
    if (moved_.empty()) moved_.swap(moved); // keeps the capacity
    for (auto& b : bodies_)
        if (b->needsRebuild) {
            const btVector3 v = b->body->getLinearVelocity(), w = b->body->getAngularVelocity();
            rebuildBody(*b);
            if (!b->rigidbody->isKinematic()) {
                b->body->setLinearVelocity(v);
                b->body->setAngularVelocity(w);
            }
        }
}

void World::writeBack() {
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        // Kinematic bodies go the other way: their transforms drive Bullet.
        if (b.rigidbody->isKinematic()) continue;
        const bool active = b.body->isActive();
        // A body that has just fallen asleep is written one last time for its final pose, then
        // skipped until it wakes.
        if (!active && !b.wasActive) continue;
        b.wasActive = active;
        const btTransform& pose = b.body->getWorldTransform();
        Transform& t = b.rigidbody->transform();
        t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        // Recorded after the write, and likewise for the parts below, so the next sync does not
        // take the simulation's own result for a move. Observers may still queue the parts, but
        // matching versions make those entries do nothing.
        b.seenVersion = t.version();
        for (ColliderProxy* m : b.members) {
            m->geom = computeGeom(*m->collider);
            m->seenVersion = m->collider->transform().version();
        }
        for (ColliderProxy* tr : b.triggers) {
            tr->geom = computeGeom(*tr->collider);
            tr->seenVersion = tr->collider->transform().version();
            // A trigger on a body has its own Bullet object, which the simulation does not carry
            // along, so it is moved here.
            tr->object->setWorldTransform(poseOf(tr->geom));
            tr->object->setInterpolationWorldTransform(tr->object->getWorldTransform());
            bt_->world.updateSingleAabb(tr->object.get());
        }
    }
}

void World::step(float dt) {
    // A nested call, made while a step is under way, does nothing.
    if (stepping_) return;
    stepping_ = true;
    auto t0 = Clock::now();
    syncTransforms();
    profile.sync = msSince(t0);
    t0 = Clock::now();
    // One step of exactly dt: the engine already runs the fixed-rate loop.
    bt_->world.stepSimulation(dt, 0, dt);
    // One simulation with the woken colliders active has renewed their contacts. Asleep again, two
    // resting ones cost no contact test. The role is checked again, because the collider may have
    // changed since it was woken.
    for (const Ref<Collider>& c : woken_) {
        ColliderProxy* p = c ? Access::link(*c).proxy : nullptr;
        if (p && p->object && (p->role == Role::Static || (p->role == Role::Trigger && !p->body)))
            p->object->forceActivationState(ISLAND_SLEEPING);
    }
    woken_.clear();
    profile.simulate = msSince(t0);
    t0 = Clock::now();
    writeBack();
    profile.writeBack = msSince(t0);
    // Lowered before the reports go out; they run after writeBack, so receivers see the transforms
    // of this step.
    stepping_ = false;
    t0 = Clock::now();
    triggers_->update();
    profile.triggers = msSince(t0);
    // Many fixed colliders placed at once (a scene, a stocked shelf): rebuild the tree
    // they joined, once they have settled in it, so that queries stay quick.
    if (placedFixed_ >= 64 && ++stepsSincePlaced_ > 3) {
        // The steps are counted only once at least 64 have been placed, and a new arrival sets the
        // count to 0: after 40 and then 30 more, the fourth step after the last one rebuilds the
        // tree.
        bt_->broadphase.m_sets[1].optimizeTopDown();
        placedFixed_ = 0;
    }
}

// Rebuilds both broadphase trees whole, whatever the number of colliders placed, without waiting
// for step to do so.
void World::optimize() {
    bt_->broadphase.optimize();
}

} // namespace engine::physics_detail
