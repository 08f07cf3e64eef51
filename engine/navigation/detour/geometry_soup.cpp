/*
 * Gathers boxes and triangle meshes into one world-space triangle list, with a walkable or null
 * area for each triangle and bounds around the vertices. Both kinds of input append through the
 * same vertex path, so triangles index one shared array. A box with volume is also kept as a solid
 * with its inverse transform and face areas, because its level faces are left out of the
 * triangles.
 */
#include "engine/navigation/detour/geometry_soup.h"

#include <algorithm>
#include <cmath>

namespace engine::navdetail {

namespace {
// Takes a normal of any length; a degenerate one is not walkable. For (0, 3, 1) the cosine is 3 /
// 3.16 = 0.95, which passes a limit of 0.71.
bool walkableNormal(Vec3 n, float walkableCos) {
    const float len = n.length();
    return len > 1e-12f && n.y / len >= walkableCos;
}
} // namespace

void GeometrySoup::grow(Vec3 v) {
    // An empty list marks the first vertex, so addVertex() must call this before it pushes.
    if (verts.empty()) {
        bmin[0] = bmax[0] = v.x;
        bmin[1] = bmax[1] = v.y;
        bmin[2] = bmax[2] = v.z;
        return;
    }
    bmin[0] = std::min(bmin[0], v.x);
    bmin[1] = std::min(bmin[1], v.y);
    bmin[2] = std::min(bmin[2], v.z);
    bmax[0] = std::max(bmax[0], v.x);
    bmax[1] = std::max(bmax[1], v.y);
    bmax[2] = std::max(bmax[2], v.z);
}

int GeometrySoup::addVertex(Vec3 v) {
    grow(v);
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
    return static_cast<int>(verts.size() / 3) - 1;
}

void GeometrySoup::addBox(const Mat4& toWorld, Vec3 center, Vec3 size, bool notWalkable,
                          float walkableCos) {
    // The unit cube mapped onto the box: edges e[a] along the local axes.
    const Mat4 cube = toWorld * Mat4::trs(center, Quat::identity(), size);
    const Vec3 e[3] = {cube.transformVector({1, 0, 0}), cube.transformVector({0, 1, 0}),
                       cube.transformVector({0, 0, 1})};
    // The signed volume: negative for a mirrored box, and near zero for a flat one, which has no
    // inverse and goes in as triangles only.
    const float det = dot(e[0], cross(e[1], e[2]));
    const float hand = det < 0 ? -1.0f : 1.0f; // a mirroring scale turns the faces inside out

    const bool solid = std::fabs(det) > 1e-9f;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the x, y and z side: corner 5 is +x, -y, +z.
        const Vec3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        corner[i] = addVertex(cube.transformPoint(local));
    }

    SolidBox box{};
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        const Vec3 plus = cross(e[b], e[c]) * hand;
        for (int side = 0; side < 2; ++side) {
            const Vec3 n = side == 1 ? plus : -plus;
            const unsigned char area =
                !notWalkable && walkableNormal(n, walkableCos) ? kWalkableArea : kNullArea;
            // Stored before the skip below, so the faces left out still have their area: +y is
            // entry 3.
            box.faceArea[axis * 2 + side] = area;
            // A solid box's flat tops and bottoms come from filling its columns; its
            // other faces still go in as triangles, which catch the cells at its rim.
            const float len = n.length();
            if (solid && len > 0 && std::fabs(n.y) / len > 0.999f) continue;
            // The face's four corners: bit `axis` fixed, the other two bits cycling.
            const int fixed = side << axis;
            // For the +y face fixed is 2, bb is 4 and cc is 1, which gives corners 2, 6, 7, 3.
            const int bb = 1 << b, cc = 1 << c;
            const int q[4] = {corner[fixed], corner[fixed | bb], corner[fixed | bb | cc],
                              corner[fixed | cc]};
            const int t[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
            tris.insert(tris.end(), t, t + 6);
            areas.push_back(area);
            areas.push_back(area);
        }
    }

    if (solid) {
        box.toLocal = cube.inverse();
        // The box's own eight corners are the last ones added, and no vertex has been added since.
        const std::size_t first = verts.size() / 3 - 8;
        for (int k = 0; k < 3; ++k) {
            box.bmin[k] = box.bmax[k] = verts[first * 3 + static_cast<std::size_t>(k)];
        }
        for (std::size_t i = first; i < first + 8; ++i)
            for (int k = 0; k < 3; ++k) {
                box.bmin[k] = std::min(box.bmin[k], verts[i * 3 + static_cast<std::size_t>(k)]);
                box.bmax[k] = std::max(box.bmax[k], verts[i * 3 + static_cast<std::size_t>(k)]);
            }
        boxes.push_back(box);
    }
}

void GeometrySoup::addMesh(const Mat4& toWorld, const std::vector<Vec3>& vertices,
                           const std::vector<std::uint32_t>& indices, bool notWalkable,
                           float walkableCos) {
    if (indices.empty()) return;
    // Mesh indices start at 0, so they are shifted past the vertices already here.
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vec3& v : vertices)
        addVertex(toWorld.transformPoint(v));
    // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = base + static_cast<int>(indices[i]);
        const int b = base + static_cast<int>(indices[i + 1]);
        const int c = base + static_cast<int>(indices[i + 2]);
        const auto at = [&](int v) {
            const std::size_t o = static_cast<std::size_t>(v) * 3;
            return Vec3{verts[o], verts[o + 1], verts[o + 2]};
        };
        // Used for the slope test only; flipping it leaves the triangle's winding as it came.
        Vec3 n = cross(at(b) - at(a), at(c) - at(a));
        if (n.y < 0) n = -n; // either side may be the floor
        tris.push_back(a);
        tris.push_back(b);
        tris.push_back(c);
        areas.push_back(!notWalkable && walkableNormal(n, walkableCos) ? kWalkableArea : kNullArea);
    }
}

} // namespace engine::navdetail
