#pragma once
// Triangle meshes: positions, normals, texture coordinates and indices, with optional
// sub-meshes (one material each). Primitive shapes are shared instances so that every
// box in the scene is the same mesh and can be drawn in one batch.
//
// Winding: seen from outside, a triangle's vertices go clockwise on screen (with
// y up, z forward and x right, cross(b - a, c - a) points outwards).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

/// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vec3 center{};
    Vec3 extents{};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
};

class Mesh {
public:
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    Mesh() = default;
    /// A mesh of one sub-mesh. `normals` and `uvs` may be empty (flat normals and zero
    /// coordinates are then made up); indices that point past the vertices are dropped.
    Mesh(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uvs,
         std::vector<std::uint32_t> indices);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    /// Replaces the geometry (same rules as the constructor).
    void setGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                     std::vector<std::uint32_t> indices);
    /// Splits the indices into sub-meshes; ranges outside the index list are clipped.
    void setSubMeshes(std::vector<SubMesh> subMeshes);

    /// Local bounds of the vertices.
    const Bounds& bounds() const { return bounds_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    /// Grows with every change; renderers re-upload when it moves.
    std::uint64_t version() const { return version_; }
    /// Unique for the program's run (a copy gets its own); renderers key GPU copies by it.
    std::uint64_t id() const { return id_.value; }

    std::string name;

    // Shared primitives (never modify them; build your own Mesh for custom shapes).
    /// Unit cube centred on the origin.
    static std::shared_ptr<Mesh> box();
    /// 10 x 10 plane on x/z facing +y, centred on the origin, uv 0..1 over it.
    static std::shared_ptr<Mesh> plane();
    /// 1 x 1 quad on x/y facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> quad();
    /// Diameter 1, height 2, centred, along y.
    static std::shared_ptr<Mesh> cylinder();
    /// Diameter 1.
    static std::shared_ptr<Mesh> sphere();
    /// Diameter 1, height 2 (caps included), along y.
    static std::shared_ptr<Mesh> capsule();

private:
    void finish();

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    struct Id {
        std::uint64_t value;
        Id();
        Id(const Id&) : Id() {}
        Id& operator=(const Id&) { return *this; }
    } id_;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace engine
