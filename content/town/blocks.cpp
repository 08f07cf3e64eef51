/*
 * Turns one call into a finished scene object. Box, cylinder, sphere and shape go through piece,
 * which places the object and uses its size as the scale, then hang a shared or given mesh on it.
 * Box and cylinder also pass through addBody, which adds the collider and navigation geometry
 * their Body value asks for, while span only works out a box from two corners.
 */
#include "content/town/blocks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace Vellmora::town {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// Built on the first call and then kept, so the roofs share one mesh and differ only in scale;
// changing its vertices would change them all.
engine::MeshPtr gableMesh() {
    static const engine::MeshPtr mesh = [] {
        const Vec3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
        const Vec3 r0{-0.5f, 1, 0}, r1{0.5f, 1, 0};
        // Two slopes and two gable ends; the base is never seen.
        const Vec3 tris[][3] = {{a, b, r1},  {a, r1, r0}, {c, d, r0},
                                {c, r0, r1}, {a, r0, d},  {b, c, r1}};
        std::vector<Vec3> v;
        std::vector<std::uint32_t> idx;
        // A point within the prism that tells outward from inward. For the first triangle the
        // cross product is (0, -0.5, 1), which points into the roof from its -z slope, so b and r1
        // change places.
        const Vec3 inside{0, 0.35f, 0};
        for (const auto& t : tris) {
            Vec3 p0 = t[0], p1 = t[1], p2 = t[2];
            // Clockwise seen from outside: the face normal points away from the inside.
            if (dot(cross(p1 - p0, p2 - p0), (p0 + p1 + p2) / 3.0f - inside) < 0) std::swap(p1, p2);
            // Corners are stored anew for each triangle, 18 vertices for 6 triangles, so no two
            // faces share one. The index must be read before the push that fills its slot.
            for (Vec3 p : {p0, p1, p2}) {
                idx.push_back(static_cast<std::uint32_t>(v.size()));
                v.push_back(p);
            }
        }
        auto m = std::make_shared<engine::Mesh>(std::move(v), std::vector<Vec3>{},
                                                std::vector<engine::Vec2>{}, std::move(idx));
        m->name = "Gable";
        return m;
    }();
    return mesh;
}

// Leaves the scale alone, unlike piece, so what is placed under a group keeps its own size.
GameObject& Blocks::group(const std::string& name, Transform* parent, Vec3 position, float yaw) {
    GameObject& go = scene_.createObject(name, parent);
    go.transform().setLocalPosition(position);
    if (yaw != 0.0f) go.transform().setLocalEulerAngles({0, yaw, 0});
    return go;
}

GameObject& Blocks::piece(Transform* parent, const std::string& name, Vec3 position, Vec3 scale,
                          Vec3 euler) {
    GameObject& go = scene_.createObject(name, parent);
    go.transform().setLocalPosition(position);
    if (euler != Vec3{}) go.transform().setLocalEulerAngles(euler);
    go.transform().setLocalScale(scale);
    return go;
}

void Blocks::addBody(GameObject& go, Vec3 localCenter, Vec3 localSize, Body body) {
    if (body == Body::Visual) return;
    // Sizes are local: the piece's scale makes them its real size.
    go.addComponent<engine::BoxCollider>(localSize, localCenter);
    if (body == Body::Collide) return;
    // The centre comes first here but the size comes first for the collider; both are Vec3, so
    // mixing them up would still compile. Only Floor and Solid get this far.
    go.addComponent<engine::NavMeshGeometry>(localCenter, localSize)
        .setNotWalkable(body == Body::Solid);
}

GameObject& Blocks::box(Transform* parent, const std::string& name, Vec3 center, Vec3 size,
                        engine::MaterialPtr material, Body body, Vec3 euler) {
    GameObject& go = piece(parent, name, center, size, euler);
    go.addComponent<engine::MeshRenderer>(engine::Mesh::box(), std::move(material));
    addBody(go, {}, {1, 1, 1}, body);
    return go;
}

GameObject& Blocks::span(Transform* parent, const std::string& name, Vec3 min, Vec3 max,
                         engine::MaterialPtr material, Body body) {
    // Sorting each axis lets the corners come in any order without a negative size: (2, 0, 5) and
    // (0, 3, 1) give a centre of (1, 1.5, 3) and a size of (2, 3, 4).
    const Vec3 lo{std::min(min.x, max.x), std::min(min.y, max.y), std::min(min.z, max.z)};
    const Vec3 hi{std::max(min.x, max.x), std::max(min.y, max.y), std::max(min.z, max.z)};
    return box(parent, name, (lo + hi) * 0.5f, hi - lo, std::move(material), body);
}

GameObject& Blocks::cylinder(Transform* parent, const std::string& name, Vec3 base, float diameter,
                             float height, engine::MaterialPtr material, Body body) {
    // The shared cylinder is 1 across and 2 high, centred.
    GameObject& go = piece(parent, name, base + Vec3{0, height * 0.5f, 0},
                           {diameter, height * 0.5f, diameter}, {});
    go.addComponent<engine::MeshRenderer>(engine::Mesh::cylinder(), std::move(material));
    // The collider is 2 high to match the mesh: at a height of 3 the y scale is 1.5, and 2 * 1.5
    // gives 3 again.
    addBody(go, {}, {1, 2, 1}, body);
    return go;
}

GameObject& Blocks::sphere(Transform* parent, const std::string& name, Vec3 center, Vec3 size,
                           engine::MaterialPtr material) {
    GameObject& go = piece(parent, name, center, size, {});
    go.addComponent<engine::MeshRenderer>(engine::Mesh::sphere(), std::move(material));
    return go;
}

GameObject& Blocks::shape(Transform* parent, const std::string& name, engine::MeshPtr mesh,
                          Vec3 position, Vec3 size, engine::MaterialPtr material, Vec3 euler) {
    GameObject& go = piece(parent, name, position, size, euler);
    go.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

// The size goes into the collider and not the scale, so this object stays at its created scale.
GameObject& Blocks::collider(Transform* parent, const std::string& name, Vec3 center, Vec3 size,
                             Vec3 euler) {
    GameObject& go = scene_.createObject(name, parent);
    go.transform().setLocalPosition(center);
    if (euler != Vec3{}) go.transform().setLocalEulerAngles(euler);
    go.addComponent<engine::BoxCollider>(size);
    return go;
}

} // namespace Vellmora::town
