#pragma once
// World-space input of a navigation mesh build: triangles with their area, and the
// solid boxes whose inside is filled (so that no floor is found inside a building).
#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"

namespace engine::navdetail {

/// Area ids as Recast uses them.
constexpr unsigned char kNullArea = 0;
constexpr unsigned char kWalkableArea = 63;

struct SolidBox {
    Mat4 toLocal;           ///< world -> unit cube [-0.5, 0.5]^3
    float bmin[3], bmax[3]; ///< world bounds
    /// Area of a column whose top is the face -x, +x, -y, +y, -z, +z.
    unsigned char faceArea[6];
};

struct GeometrySoup {
    std::vector<float> verts;         ///< x, y, z per vertex
    std::vector<int> tris;            ///< three vertex indices per triangle
    std::vector<unsigned char> areas; ///< one per triangle
    std::vector<SolidBox> boxes;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};

    bool empty() const { return tris.empty(); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }

    /// A box of `size` around `center` in the space of `toWorld`. Tops steeper than
    /// the slope limit (cosine `walkableCos`) or of `notWalkable` geometry are not walkable.
    void addBox(const Mat4& toWorld, Vec3 center, Vec3 size, bool notWalkable, float walkableCos);
    /// A triangle surface; triangles count from either side.
    void addMesh(const Mat4& toWorld, const std::vector<Vec3>& vertices,
                 const std::vector<std::uint32_t>& indices, bool notWalkable, float walkableCos);

private:
    int addVertex(Vec3 v);
    void grow(Vec3 v);
};

} // namespace engine::navdetail
