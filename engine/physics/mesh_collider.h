#pragma once
// Static triangle meshes (building shells, counters, terrain pieces).
//
// A mesh collider on or below a Rigidbody is refused with a log line and takes no part
// in physics (moving triangle meshes are not supported). Rays hit only the front side
// of a triangle: the side that cross(b - a, c - a) points to (clockwise seen from the
// front in this engine's left-handed axes). Overlap tests find spheres that touch a
// triangle; a sphere wholly inside a closed mesh is not found. Two meshes never pair.
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);

    /// Local-space vertices and three indices per triangle. A mesh with non-finite
    /// vertices, a count of indices that is not a multiple of 3 or an index out of range
    /// is refused with a log line (the previous mesh stays).
    bool setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    /// Local-space box around the vertices.
    Vec3 localMin() const { return localMin_; }
    Vec3 localMax() const { return localMax_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    Vec3 localMin_{}, localMax_{};
};

} // namespace engine
