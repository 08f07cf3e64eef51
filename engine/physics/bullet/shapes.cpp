/*
 * Builds the Bullet shape for a collider proxy from its stored geometry. buildShape first drops
 * the old mesh data, then picks a shape by kind, with capsules and controllers sharing one helper.
 * Callers take the old shape out of Bullet before they come here, because it is replaced on the
 * spot.
 */
#include "engine/physics/bullet/shapes.h"

#include <algorithm>

#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/proxies.h"
#include "engine/physics/mesh_collider.h"

namespace engine::physics_detail {

namespace {

std::unique_ptr<btCollisionShape> capsule(int axis, float radius, float halfSegment) {
    // Bullet takes the distance between the cap centres, so radius 0.5 with half segment 0.5
    // passes 1 and spans 2 overall; without a segment a sphere does.
    if (halfSegment <= 0.0f) return std::make_unique<btSphereShape>(radius);
    const float h = 2.0f * halfSegment;
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, h);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, h);
    return std::make_unique<btCapsuleShape>(radius, h);
}

} // namespace

bool buildShape(ColliderProxy& p) {
    const Geom& g = p.geom;
    p.mesh.reset();
    switch (g.kind) {
    case Collider::Shape::Box: {
        auto box = std::make_unique<btBoxShape>(toBt(g.half));
        // The margin lies inside the box; keep it well below the smallest half extent.
        const float smallest = std::min({g.half.x, g.half.y, g.half.z});
        // A smallest half extent of 0.1 gives 0.025; from 0.16 up the cap of 0.04 holds.
        box->setMargin(std::min(0.04f, smallest * 0.25f));
        p.shape = std::move(box);
        return true;
    }
    case Collider::Shape::Sphere:
        p.shape = std::make_unique<btSphereShape>(g.radius);
        return true;
    case Collider::Shape::Capsule:
    case Collider::Shape::Controller:
        p.shape = capsule(g.axis, g.radius, g.halfSegment);
        return true;
    case Collider::Shape::Mesh: {
        const auto& m = static_cast<const MeshCollider&>(*p.collider);
        if (m.triangleCount() == 0) return false;
        auto data = std::make_unique<MeshData>();
        data->vertices.reserve(m.vertices().size() * 3);
        for (Vec3 v : m.vertices()) {
            const Vec3 s = scale(v, g.scale);
            data->vertices.insert(data->vertices.end(), {s.x, s.y, s.z});
        }
        data->indices.assign(m.indices().begin(), m.indices().end());
        // The array keeps pointers into both vectors, so they must not grow from here on and must
        // live as long as the shape.
        data->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m.triangleCount()), data->indices.data(),
            3 * static_cast<int>(sizeof(int)), static_cast<int>(m.vertices().size()),
            data->vertices.data(), 3 * static_cast<int>(sizeof(float)));
        p.shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
        p.mesh = std::move(data);
        return true;
    }
    }
    return false;
}

} // namespace engine::physics_detail
