/*
 * Takes in triangle meshes for collision, checking a whole mesh before any of it replaces the old
 * one. The constructor goes through setMesh() as well, so a mesh refused there leaves the collider
 * empty.
 */
#include "engine/physics/mesh_collider.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
    : Collider(Shape::Mesh) {
    setMesh(std::move(vertices), std::move(indices));
}

bool MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    const bool finite =
        std::all_of(vertices.begin(), vertices.end(), [](Vec3 v) { return v.finite(); });
    // Must run before the vertices are moved away, since it reads their count. An empty mesh
    // passes all three checks.
    const bool inRange = std::all_of(indices.begin(), indices.end(),
                                     [&](std::uint32_t i) { return i < vertices.size(); });
    if (!finite || !inRange || indices.size() % 3 != 0) {
        log::warn("physics: mesh collider refused a mesh (",
                  !finite ? "non-finite vertex"
                          : (!inRange ? "index out of range" : "indices not in threes"),
                  ")");
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Starting from the first vertex keeps the origin out of the box: x values 5 and 8 give 5 to
    // 8, where a zero start would give 0 to 8.
    localMin_ = localMax_ = vertices_.empty() ? Vec3{} : vertices_.front();
    for (Vec3 v : vertices_) {
        localMin_ = {std::min(localMin_.x, v.x), std::min(localMin_.y, v.y),
                     std::min(localMin_.z, v.z)};
        localMax_ = {std::max(localMax_.x, v.x), std::max(localMax_.y, v.y),
                     std::max(localMax_.z, v.z)};
    }
    notifyShapeChanged();
    return true;
}

} // namespace engine
