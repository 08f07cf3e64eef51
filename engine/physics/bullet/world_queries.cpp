// Ray and sphere queries: Bullet's broadphase finds the candidates, the exact tests
// are our own (primitives) or Bullet's triangle BVH (meshes).
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/proxies.h"
#include "engine/physics/bullet/world.h"

namespace engine::physics_detail {

namespace {

// Keeps the nearest hit that Bullet reports for one mesh, as a fraction of the tested segment plus
// the triangle's normal in mesh space.
struct MeshRay final : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    // A hit on the segment has a fraction of at most 1, so the starting 2 doubles as the "nothing
    // hit" mark that rayCollider checks for.
    btScalar best = 2.0f;
    btVector3 normal{0, 0, 0};
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        if (fraction < best) {
            best = fraction;
            normal = n;
        }
        // Bullet takes the returned value as its new limit, so triangles farther along the segment
        // are dropped before they get here.
        return fraction;
    }
};

// The center must be in the mesh's own space, because the triangles arrive untransformed. Bullet
// offers no early stop here, so once `touched` is set the remaining triangles return at once.
struct MeshSphere final : btTriangleCallback {
    Vec3 center;
    float radius2 = 0;
    bool touched = false;
    void processTriangle(btVector3* tri, int, int) override {
        if (touched) return;
        const Vec3 q =
            closestPointOnTriangle(center, fromBt(tri[0]), fromBt(tri[1]), fromBt(tri[2]));
        // Squared lengths avoid a root, and equality counts as contact: with radius 2, a closest
        // point exactly 2 away gives 4 <= 4.
        if ((q - center).sqrLength() <= radius2) touched = true;
    }
};

// The cheap filter that each query runs before its exact test. The layer is read from the game
// object at query time, so a layer change needs no update here.
bool passes(const ColliderProxy& p, LayerMask mask, QueryTriggers triggers) {
    if (p.role == Role::None) return false;
    if (triggers == QueryTriggers::Ignore && p.role == Role::Trigger) return false;
    return mask.contains(p.collider->gameObject().layer());
}

/// Visits each collider whose broadphase box the query touches.
template <class Fn> struct Visitor {
    Fn fn;
    void object(const btBroadphaseProxy* proxy) {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ColliderProxy* p = colliderOf(obj)) {
            fn(*p);
        } else if (BodyProxy* b = bodyOf(obj)) {
            // A body has one box for all its members, so members the query misses are passed on
            // too; the exact test in `fn` has to reject them.
            for (ColliderProxy* m : b->members)
                fn(*m);
        }
    }
};

template <class Fn> struct RayVisit final : btBroadphaseRayCallback {
    Visitor<Fn> v;
    RayVisit(Fn fn, Vec3 dir, float length) : v{std::move(fn)} {
        const btVector3 d = toBt(dir);
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero. For dir (0, -1,
            // 0) the inverses are (large, -1, large) and the signs (0, 1, 0).
            m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // Since dir has unit length, the ray parameter is a distance and the length can serve
        // directly as the limit.
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        v.object(proxy);
        return true;
    }
};

template <class Fn> struct BoxVisit final : btBroadphaseAabbCallback {
    Visitor<Fn> v;
    explicit BoxVisit(Fn fn) : v{std::move(fn)} {}
    bool process(const btBroadphaseProxy* proxy) override {
        v.object(proxy);
        return true;
    }
};

/// Walks the broadphase trees along a ray, nearer boxes first, skipping boxes that
/// start beyond `reach` (which the visitor may shorten as it finds hits).
template <class Fn>
void walkRay(const btDbvtBroadphase& bp, Vec3 origin, Vec3 dir, const float& reach, Fn&& visit) {
    const btVector3 from = toBt(origin);
    btVector3 inv;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        const float d = i == 0 ? dir.x : (i == 1 ? dir.y : dir.z);
        inv[i] = d == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d;
        signs[i] = inv[i] < 0.0f;
    }
    // Gives the distance at which the ray enters a node's box, negative when it starts inside.
    // `reach` is captured by reference, so each call uses the limit as shortened so far.
    const auto entry = [&](const btDbvtNode* n, btScalar& t) {
        const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
        return btRayAabb2(from, inv, signs, bounds, t, 0.0f, reach);
    };
    struct Item {
        const btDbvtNode* node;
        btScalar t;
    };
    // Kept per thread so that its memory is reused between queries. `visit` must therefore not
    // start another walk of the same kind, which would clear the stack in use.
    thread_local std::vector<Item> stack;
    // Bullet keeps separate trees for moving and resting objects. `reach` carries over, so a hit
    // in the first tree also prunes the second.
    for (const btDbvt& tree : bp.m_sets) {
        btScalar t;
        if (!tree.m_root || !entry(tree.m_root, t)) continue;
        stack.clear();
        stack.push_back({tree.m_root, t});
        while (!stack.empty()) {
            const Item it = stack.back();
            stack.pop_back();
            // `reach` may have shrunk since the push. With boxes entered at 2 and 6 both stacked,
            // a hit at 4 inside the first makes the second drop out here.
            if (it.t > reach) continue;
            if (it.node->isleaf()) {
                visit(static_cast<const btBroadphaseProxy*>(it.node->data));
                continue;
            }
            btScalar t0, t1;
            const bool h0 = entry(it.node->childs[0], t0), h1 = entry(it.node->childs[1], t1);
            if (h0 && h1) {
                // The nearer child on top, so that it is visited first.
                if (t0 <= t1) {
                    stack.push_back({it.node->childs[1], t1});
                    stack.push_back({it.node->childs[0], t0});
                } else {
                    stack.push_back({it.node->childs[0], t0});
                    stack.push_back({it.node->childs[1], t1});
                }
            } else if (h0) {
                stack.push_back({it.node->childs[0], t0});
            } else if (h1) {
                stack.push_back({it.node->childs[1], t1});
            }
        }
    }
}

// Equal distances are decided by handle key, so the result does not depend on the order in which
// the trees yield colliders.
bool before(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->handle().key() < b.collider->handle().key();
}

} // namespace

bool World::rayCollider(const ColliderProxy& p, Vec3 origin, Vec3 dir, float maxDistance, float& t,
                        Vec3& normal) const {
    if (p.geom.kind != Collider::Shape::Mesh)
        return rayPrimitive(p.geom, origin, dir, maxDistance, t, normal);
    // Without a collision object there is no transform to place the mesh with, so it counts as a
    // miss.
    if (!p.object) return false;
    const auto* mesh = static_cast<const btBvhTriangleMeshShape*>(p.shape.get());
    // The triangles are stored in mesh space, so the ray is moved there. The transform only
    // rotates and shifts, which keeps lengths and lets the hit fraction be used unchanged in world
    // space.
    const btTransform inv = p.object->getWorldTransform().inverse();
    // A little past the end, so that a triangle at exactly maxDistance is found.
    const float reach = maxDistance * (1.0f + 1e-5f) + 1e-5f;
    const btVector3 from = inv * toBt(origin), to = inv * toBt(origin + dir * reach);
    // Back faces are skipped, so a ray starting inside a closed mesh with outward faces leaves it
    // without a hit.
    MeshRay cb(from, to, btTriangleRaycastCallback::kF_FilterBackfaces);
    const_cast<btBvhTriangleMeshShape*>(mesh)->performRaycast(&cb, from, to);
    if (cb.best > 1.0f) return false;
    // The fraction refers to the lengthened segment, hence `reach` and not `maxDistance`. For
    // maxDistance 100 the segment is about 100.001 long; a hit at 100.0005 lies on it but is
    // rejected by the next check.
    const float hitT = cb.best * reach;
    if (hitT > maxDistance) return false;
    t = hitT;
    // A normal is a direction, so it takes the rotation alone and not the position.
    normal = fromBt(p.object->getWorldTransform().getBasis() * cb.normal).normalized();
    return true;
}

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask,
                                         QueryTriggers triggers) {
    std::optional<RaycastHit> best;
    float reach = maxDistance;
    auto test = [&](ColliderProxy& p) {
        if (!passes(p, mask, triggers)) return;
        float t;
        Vec3 n;
        // Passing the shortened `reach` lets the exact test discard colliders behind the best hit
        // so far, including later members of the same body.
        if (!rayCollider(p, origin, dir, reach, t, n)) return;
        RaycastHit hit{origin + dir * t, n, t, p.collider};
        if (!best || before(hit, *best)) {
            best = hit;
            // This also shortens the walk, since walkRay holds a reference to this variable.
            reach = t;
        }
    };
    Visitor<decltype(test)&> v{test};
    // Boxes are grown a little by the broadphase, so a hit at `reach` is never cut off.
    walkRay(bt_->broadphase, origin, dir, reach,
            [&](const btBroadphaseProxy* proxy) { v.object(proxy); });
    return best;
}

// Unlike raycast, the limit stays at maxDistance throughout. Each collider adds at most one hit,
// so a mesh crossed several times is listed with its nearest hit.
std::vector<RaycastHit> World::raycastAll(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask,
                                          QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    auto test = [&](ColliderProxy& p) {
        if (!passes(p, mask, triggers)) return;
        float t;
        Vec3 n;
        if (rayCollider(p, origin, dir, maxDistance, t, n))
            hits.push_back({origin + dir * t, n, t, p.collider});
    };
    RayVisit visit(test, dir, maxDistance);
    // Bullet's tree test reads the inverse direction, signs and length from the callback, which is
    // why RayVisit fills them in first.
    bt_->broadphase.rayTest(toBt(origin), toBt(origin + dir * maxDistance), visit);
    std::sort(hits.begin(), hits.end(), before);
    return hits;
}

std::vector<Collider*> World::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                            QueryTriggers triggers, bool firstOnly) {
    std::vector<Collider*> out;
    auto test = [&](ColliderProxy& p) {
        // The broadphase walk itself runs on after the first match; this check makes the remaining
        // candidates cheap. With `firstOnly` the result is whichever collider the trees yield
        // first, not the one with the lowest key.
        if ((firstOnly && !out.empty()) || !passes(p, mask, triggers)) return;
        bool touched = false;
        if (p.geom.kind == Collider::Shape::Mesh) {
            if (!p.object) return;
            const btTransform inv = p.object->getWorldTransform().inverse();
            MeshSphere cb;
            cb.center = fromBt(inv * toBt(center));
            cb.radius2 = radius * radius;
            const btVector3 r(radius, radius, radius);
            const btVector3 c = toBt(cb.center);
            // The box only preselects triangles. With radius 1, a point offset by (0.9, 0.9, 0) is
            // inside it, but its squared distance 1.62 exceeds 1, so MeshSphere still measures
            // each one.
            static_cast<const btConcaveShape*>(p.shape.get())
                ->processAllTriangles(&cb, c - r, c + r);
            touched = cb.touched;
        } else {
            touched = spherePrimitive(p.geom, center, radius);
        }
        if (touched) out.push_back(p.collider);
    };
    BoxVisit visit(test);
    const btVector3 r(radius, radius, radius);
    bt_->broadphase.aabbTest(toBt(center) - r, toBt(center) + r, visit);
    // Ordered by handle key, not by distance, so that the list is independent of the tree layout.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->handle().key() < b->handle().key();
    });
    return out;
}

} // namespace engine::physics_detail
