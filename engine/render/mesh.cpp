/*
 * Turns raw vertex and index lists into a mesh that holds to fixed rules: whole triangles, indices
 * in range, and one normal and uv per vertex. setGeometry() stores the lists, lets finish() repair
 * them and work out the bounds, then resets the mesh to a single sub-mesh. A custom split
 * therefore has to be set again after each setGeometry().
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
}

// The atomic counter gives meshes made on different threads different ids.
Mesh::Id::Id() : value(g_nextMeshId++) {}

Mesh::Mesh(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uvs,
           std::vector<std::uint32_t> indices) {
    setGeometry(std::move(vertices), std::move(normals), std::move(uvs), std::move(indices));
}

void Mesh::setGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals,
                       std::vector<Vec2> uvs, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    indices_ = std::move(indices);
    // Must come before the sub-mesh is made, since it can shorten the index list.
    finish();
    subMeshes_ = {SubMesh{0, static_cast<std::uint32_t>(indices_.size())}};
    ++version_;
}

void Mesh::setSubMeshes(std::vector<SubMesh> subMeshes) {
    const auto n = static_cast<std::uint32_t>(indices_.size());
    subMeshes_.clear();
    for (SubMesh s : subMeshes) {
        // Skipping these first keeps the unsigned n - s.firstIndex below from wrapping round.
        if (s.firstIndex >= n) continue;
        s.indexCount = std::min(s.indexCount, n - s.firstIndex);
        // Cuts to whole triangles: with n = 12, {6, 10} is clipped to 6 indices, and {6, 5}
        // becomes 3.
        s.indexCount -= s.indexCount % 3;
        if (s.indexCount > 0) subMeshes_.push_back(s);
    }
    if (subMeshes_.empty()) subMeshes_.push_back({0, n});
    ++version_;
}

void Mesh::finish() {
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    // Whole triangles only, and only those whose corners exist.
    std::vector<std::uint32_t> kept;
    kept.reserve(indices_.size());
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        if (indices_[i] < count && indices_[i + 1] < count && indices_[i + 2] < count)
            kept.insert(kept.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
    indices_ = std::move(kept);

    if (normals_.size() != vertices_.size()) {
        // Area-weighted vertex normals from the triangles.
        normals_.assign(vertices_.size(), Vec3{});
        for (std::size_t i = 0; i < indices_.size(); i += 3) {
            const Vec3 a = vertices_[indices_[i]], b = vertices_[indices_[i + 1]],
                       c = vertices_[indices_[i + 2]];
            // Left unnormalised: its length is twice the triangle's area, so large triangles pull
            // the sum harder.
            const Vec3 n = cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) normals_[indices_[i + k]] += n;
        }
        for (Vec3& n : normals_) {
            n = n.normalized();
            // For a vertex that no kept triangle uses, or whose triangles cancel out.
            if (n.sqrLength() == 0) n = Vec3::up();
        }
    }
    if (uvs_.size() != vertices_.size()) uvs_.resize(vertices_.size(), Vec2{});

    // Without this the infinities below would end up in the bounds.
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const Vec3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

} // namespace engine
