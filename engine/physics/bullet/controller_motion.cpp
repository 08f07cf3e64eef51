// CharacterController::move: collide and slide with swept capsules.
//
// A move runs three passes, as walking controllers usually do: up (the upward part of
// the motion plus the step offset), sideways (the horizontal part, sliding along what
// it touches), down (the downward part plus the step offset taken on the way up). The
// swept capsule is the controller's grown by its skin width, so the real capsule keeps
// that gap to everything. Walls are told from walkable ground by the real surface
// normal under the contact (a short ray), not by the sweep's normal, which at an edge
// points between the faces. A step-up that ends against a wall low on the capsule (a
// step higher than the offset) or on ground too steep is undone and the move re-run
// without it.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet/access.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/proxies.h"
#include "engine/physics/controller_hit.h"

namespace engine::physics_detail {

namespace {

/// The sweeps stop this far short of contact (conservative advancement stops within 1 mm).
constexpr float kContactOffset = 1e-3f;
constexpr int kMaxSlides = 4;
constexpr int kMaxRecoveries = 4;

enum class Pass { Up, Side, Down };

struct SweepHit {
    bool hit = false;
    float distance = 0;
    Vec3 point{}, normal{};
    ColliderProxy* collider = nullptr;
};

struct PendingHit {
    ColliderProxy* collider;
    Vec3 point, normal, direction;
    float length;
};

struct RunResult {
    Vec3 pos{};
    CollisionFlags flags = CollisionFlags::None;
    std::vector<PendingHit> hits;
    bool cancelStep = false;
    bool steepLanding = false;
};

class Mover {
public:
    Mover(World& world, ColliderProxy& self, const CharacterController& cc)
        : world_(world), self_(self), owner_(cc.transform()), realRadius_(self.geom.radius),
          radius_(self.geom.radius + cc.skinWidth()), halfSegment_(self.geom.halfSegment),
          stepOffset_(cc.stepOffset()), walkableCos_(std::cos(cc.slopeLimit() * kDeg2Rad)),
          shape_(radius_, 2.0f * halfSegment_), sphere_(radius_) {}

    const btConvexShape* shape() const {
        return halfSegment_ > 0.0f ? static_cast<const btConvexShape*>(&shape_) : &sphere_;
    }

    bool blocks(const btCollisionObject* o) const {
        if (o == self_.object.get()) return false;
        if (const ColliderProxy* p = colliderOf(o)) {
            if (p->role == Role::Trigger || p->role == Role::None) return false;
            return !p->collider->transform().isChildOf(owner_);
        }
        if (const BodyProxy* b = bodyOf(o)) return !b->rigidbody->transform().isChildOf(owner_);
        return false;
    }

    SweepHit sweep(Vec3 from, Vec3 motion) const {
        SweepHit out;
        const float len = motion.length();
        if (len < 1e-7f) return out;
        struct Cb final : btCollisionWorld::ConvexResultCallback {
            const Mover* m;
            btVector3 motion;
            const btCollisionObject* object = nullptr;
            int child = -1;
            btVector3 normal{0, 1, 0}, point{0, 0, 0};
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return m->blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                     bool inWorld) override {
                if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
                btVector3 n = inWorld ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
                // Only approaching contacts are reported; face the normal to the mover.
                if (n.dot(motion) > 0) n = -n;
                m_closestHitFraction = r.m_hitFraction;
                object = r.m_hitCollisionObject;
                child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                normal = n;
                point = r.m_hitPointLocal;
                return r.m_hitFraction;
            }
        } cb;
        cb.m = this;
        cb.motion = toBt(motion);
        const btTransform a(btQuaternion::getIdentity(), toBt(from));
        const btTransform b(btQuaternion::getIdentity(), toBt(from + motion));
        world_.bt().world.convexSweepTest(shape(), a, b, cb, 0.0f);
        if (!cb.object) return out;
        out.hit = true;
        out.distance = cb.m_closestHitFraction * len;
        out.normal = fromBt(cb.normal).normalized();
        if (out.normal.sqrLength() == 0.0f) out.normal = (motion * -1.0f).normalized();
        out.point = fromBt(cb.point);
        out.collider = world_.resolve(cb.object, cb.child);
        return out;
    }

    /// Pushes the grown capsule out of whatever it overlaps (something moved into it).
    Vec3 recover(Vec3 pos) const {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(shape()));
        for (int i = 0; i < kMaxRecoveries; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
            struct Cb final : btCollisionWorld::ContactResultCallback {
                const Mover* m;
                const btCollisionObject* self;
                btScalar deepest = -1e-4f;
                btVector3 push{0, 0, 0};
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    return m->blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                }
                btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                                         int, int, const btCollisionObjectWrapper*, int,
                                         int) override {
                    if (cp.getDistance() < deepest) {
                        deepest = cp.getDistance();
                        // The normal points from the second object to the first.
                        push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB
                                                                : -cp.m_normalWorldOnB;
                    }
                    return 0;
                }
            } cb;
            cb.m = this;
            cb.self = &probe;
            world_.bt().world.contactTest(&probe, cb);
            if (cb.deepest >= -1e-4f) break;
            pos += fromBt(cb.push) * (-cb.deepest + kContactOffset * 0.5f);
        }
        return pos;
    }

    bool walkable(Vec3 n) const { return n.y >= walkableCos_ - 1e-4f; }

    /// The surface normal at a sideways contact: a short ray just below the contact,
    /// so that a step's edge reads as its riser.
    Vec3 sideSurface(const SweepHit& h) const {
        float t;
        Vec3 n;
        const Vec3 origin = h.point + h.normal * 0.05f - Vec3::up() * 0.002f;
        if (h.collider && world_.rayCollider(*h.collider, origin, -h.normal, 0.1f, t, n)) return n;
        return h.normal;
    }

    /// The ground normal under a landing contact: a ray straight down just beyond it
    /// (away from the capsule's axis), so that landing on a step's edge reads as its top.
    Vec3 groundSurface(const SweepHit& h, Vec3 center) const {
        Vec3 away = h.point - center;
        away.y = 0;
        away = away.normalized();
        float t;
        Vec3 n;
        const Vec3 origin = h.point + away * 0.002f + Vec3::up() * 0.05f;
        if (h.collider && world_.rayCollider(*h.collider, origin, Vec3::down(), 0.1f, t, n))
            return n;
        return h.normal;
    }

    RunResult run(Vec3 start, Vec3 d, bool allowStep) const {
        RunResult r;
        r.pos = start;
        const Vec3 horizontal{d.x, 0.0f, d.z};
        const float stepWanted = allowStep && horizontal.length() > 1e-6f ? stepOffset_ : 0.0f;
        const float up = std::max(d.y, 0.0f) + stepWanted;
        float stepUsed = 0.0f;
        if (up > 0.0f) {
            const SweepHit h = sweep(r.pos, Vec3::up() * up);
            const float moved = h.hit ? std::max(0.0f, h.distance - kContactOffset) : up;
            r.pos += Vec3::up() * moved;
            if (h.hit) note(r, h, Vec3::up(), moved, CollisionFlags::Above);
            stepUsed = std::min(stepWanted, moved);
        }
        const float foot = start.y - halfSegment_ - realRadius_;
        slide(r, horizontal, Pass::Side, stepUsed > 0.0f, foot);
        const float down = stepUsed + std::max(-d.y, 0.0f);
        if (down > 0.0f) slide(r, Vec3::down() * down, Pass::Down, stepUsed > 0.0f, foot);
        return r;
    }

private:
    void note(RunResult& r, const SweepHit& h, Vec3 dir, float moved, CollisionFlags flag) const {
        r.flags = r.flags | flag;
        if (!h.collider) return;
        for (const PendingHit& p : r.hits)
            if (p.collider == h.collider) return; // once per collider per move
        r.hits.push_back({h.collider, h.point, h.normal, dir, moved});
    }

    /// `foot`: the capsule's lowest point before the move.
    void slide(RunResult& r, Vec3 motion, Pass pass, bool stepped, float foot) const {
        Vec3 remaining = motion;
        Vec3 previous{};
        bool hasPrevious = false;
        for (int i = 0; i < kMaxSlides; ++i) {
            const float len = remaining.length();
            if (len < 1e-6f) return;
            const Vec3 dir = remaining / len;
            const SweepHit h = sweep(r.pos, remaining);
            if (!h.hit) {
                r.pos += remaining;
                return;
            }
            const float moved = std::max(0.0f, h.distance - kContactOffset);
            r.pos += dir * moved;
            Vec3 n = h.normal;
            if (pass == Pass::Side) {
                const float lowerCap = r.pos.y - halfSegment_;
                if (!walkable(sideSurface(h))) {
                    // A wall low on the capsule while stepped up: a step too high to climb.
                    if (stepped && h.point.y < lowerCap - 1e-3f) r.cancelStep = true;
                    n.y = 0.0f;
                    n = n.normalized();
                    note(r, h, dir, moved,
                         h.point.y > r.pos.y + halfSegment_ ? CollisionFlags::Above
                                                            : CollisionFlags::Sides);
                    if (n.sqrLength() == 0.0f) return;
                } else {
                    note(r, h, dir, moved, CollisionFlags::Below);
                }
            } else {
                note(r, h, dir, moved, CollisionFlags::Below);
                // Landing higher than a step may be (on the edge of a tall step).
                if (stepped && h.point.y > foot + stepOffset_ + 1e-3f) r.cancelStep = true;
                if (walkable(groundSurface(h, r.pos))) return; // landed
                r.steepLanding = true;
            }
            remaining = dir * (len - moved);
            remaining -= n * dot(remaining, n);
            if (hasPrevious && dot(remaining, previous) < 0.0f) {
                // Wedged between two surfaces: go along their crease only.
                const Vec3 crease = cross(previous, n).normalized();
                remaining = crease * dot(remaining, crease);
            }
            previous = n;
            hasPrevious = true;
        }
    }

    World& world_;
    ColliderProxy& self_;
    const Transform& owner_;
    float realRadius_, radius_, halfSegment_, stepOffset_, walkableCos_;
    btCapsuleShape shape_;
    btSphereShape sphere_;
};

} // namespace

CollisionFlags World::moveController(CharacterController& cc, Vec3 displacement) {
    ColliderProxy* self = Access::link(cc).proxy;
    if (!self || self->role != Role::Controller) return CollisionFlags::None;
    if (cc.transform().version() != self->seenVersion) refreshCollider(*self);
    if (self->role != Role::Controller) return CollisionFlags::None;

    const Vec3 start = self->geom.pos;
    RunResult result;
    {
        const Mover mover(*this, *self, cc);
        const Vec3 from = mover.recover(start);
        const bool allowStep = cc.isGrounded() && cc.stepOffset() > 0.0f;
        result = mover.run(from, displacement, allowStep);
        if (allowStep &&
            (result.cancelStep || (result.steepLanding && result.pos.y > from.y + 1e-4f)))
            result = mover.run(from, displacement, false);
    }

    const Vec3 delta = result.pos - start;
    if (delta.sqrLength() > 0.0f) {
        Transform& t = cc.transform();
        t.setPosition(t.position() + delta);
        self->geom = computeGeom(cc);
        self->seenVersion = t.version();
        const btTransform pose = toBt(self->geom.pos, self->geom.rot);
        self->object->setWorldTransform(pose);
        self->object->setInterpolationWorldTransform(pose);
        bt_->world.updateSingleAabb(self->object.get());
    }
    const float dt = Engine::current().clock().deltaTime();
    Access::setControllerResult(cc, result.flags, dt > 0.0f ? delta / dt : Vec3{});

    // Reports go out once the move is done: a report may change the world.
    if (!result.hits.empty()) {
        std::vector<std::pair<Ref<Collider>, PendingHit>> hits;
        for (const PendingHit& h : result.hits)
            hits.push_back({Ref<Collider>(h.collider->collider), h});
        std::vector<Ref<Component>> receivers;
        for (const auto& c : cc.gameObject().components())
            if ((c->phases() & Component::kControllerHit) && c->isActiveAndEnabled())
                receivers.emplace_back(c.get());
        const Ref<CharacterController> self_ref(cc);
        for (const auto& [ref, h] : hits) {
            for (const Ref<Component>& r : receivers) {
                Collider* collider = ref.get();
                Component* c = r.get();
                if (!collider || !self_ref) break;
                if (!c || !c->isActiveAndEnabled()) continue;
                ControllerHit hit;
                hit.controller = self_ref.get();
                hit.collider = collider;
                hit.point = h.point;
                hit.normal = h.normal;
                hit.moveDirection = h.direction;
                hit.moveLength = h.length;
                c->onControllerHit(hit);
            }
        }
    }
    return result.flags;
}

} // namespace engine::physics_detail
