/*
 * Works out a building's frame from its footprint and hangs windows, door frames and a gable roof
 * on it. Positions along a wall are given as (u, v, n), and Face turns them into frame
 * coordinates, so the same code serves all four sides. The parts are made through Blocks as drawn
 * pieces without colliders; walls have to bring their own.
 */
#include "content/town/facade.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"

namespace Vellmora::town {

using engine::Vec3;

// Width follows the front, so it is the z extent for east and west. A footprint of 10 in x and 6
// in z that faces east gets width 6 and depth 10.
Frame frameOf(const Building& b) {
    Frame f;
    f.center = {(b.minX + b.maxX) * 0.5f, 0, (b.minZ + b.maxZ) * 0.5f};
    f.yaw = yawOf(b.front);
    const bool northSouth = b.front == Facing::North || b.front == Facing::South;
    f.width = northSouth ? b.maxX - b.minX : b.maxZ - b.minZ;
    f.depth = northSouth ? b.maxZ - b.minZ : b.maxX - b.minX;
    return f;
}

float yawOf(Facing facing) {
    switch (facing) {
    case Facing::North:
        return 0;
    case Facing::East:
        return 90;
    case Facing::South:
        return 180;
    case Facing::West:
        return 270;
    }
    // Reached only by a value outside the enumerators, which is then treated as north.
    return 0;
}

Vec3 Face::at(float u, float v, float n) const {
    // Yaw +90 turns +z into +x: (x, z) -> (x cos + z sin, z cos - x sin).
    const float r = yaw * engine::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    // With yaw 90 and offset 4, the point (1, 2, 0.5) has z = 4.5 and lands at (4.5, 2, -1): u
    // runs towards -z on the right wall, and towards -x on the back one.
    const float z = offset + n;
    return {u * c + z * s, v, z * c - u * s};
}

Vec3 Face::size(float along, float up, float out) const {
    // Meant for quarter turns: 0 and 180 leave 0 and keep the axes, 90 and 270 leave 90 and swap
    // them. Boxes sized this way need no rotation of their own.
    const bool sideways = std::fmod(std::fabs(yaw), 180.0f) > 45.0f;
    return sideways ? Vec3{out, up, along} : Vec3{along, up, out};
}

namespace {

/// Appends a cuboid with its own flat-shaded faces (wound clockwise seen from outside).
void addCuboid(std::vector<Vec3>& v, std::vector<Vec3>& n, std::vector<std::uint32_t>& idx, Vec3 lo,
               Vec3 hi) {
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                             {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    const Vec3 mid = (lo + hi) * 0.5f;
    for (const auto& f : faces) {
        Vec3 p[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        Vec3 normal = cross(p[1] - p[0], p[2] - p[0]).normalized();
        const Vec3 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        // The table's rows need not be wound correctly, as the normal is tested against the
        // direction from the middle. Swapping corners 1 and 3 reverses the quad but keeps the 0-2
        // diagonal that both triangles share.
        if (dot(normal, centre - mid) < 0) {
            std::swap(p[1], p[3]);
            normal = -normal;
        }
        // Indices start after the vertices already there, so several cuboids can go into one mesh.
        const auto base = static_cast<std::uint32_t>(v.size());
        for (const Vec3& q : p) {
            v.push_back(q);
            n.push_back(normal);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            idx.push_back(base + i);
    }
}

/// A window in one mesh: the frame board (and sill) as sub-mesh 0, the pane as
/// sub-mesh 1. One unit across and up, one unit out of the wall at full depth.
engine::MeshPtr makeWindowMesh(bool sill) {
    std::vector<Vec3> v, n;
    std::vector<std::uint32_t> idx;
    addCuboid(v, n, idx, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.6f});
    if (sill) addCuboid(v, n, idx, {-0.58f, -0.57f, 0}, {0.58f, -0.5f, 1.6f});
    // Everything before this mark is frame, everything after it pane, so the pane must be added
    // last. Each cuboid has 36 indices: the frame takes 36, or 72 with a sill.
    const auto frameEnd = static_cast<std::uint32_t>(idx.size());
    addCuboid(v, n, idx, {-0.41f, -0.42f, 0}, {0.41f, 0.42f, 1.0f});
    auto m = std::make_shared<engine::Mesh>(std::move(v), std::move(n), std::vector<engine::Vec2>{},
                                            std::move(idx));
    // The index vector has been moved from, so the count is read from the mesh.
    m->setSubMeshes(
        {{0, frameEnd}, {frameEnd, static_cast<std::uint32_t>(m->indices().size()) - frameEnd}});
    m->name = sill ? "Window with sill" : "Window";
    return m;
}

} // namespace

engine::MeshPtr windowMesh(bool sill) {
    // Both variants are built on the first call, whichever is asked for.
    static const engine::MeshPtr plain = makeWindowMesh(false), withSill = makeWindowMesh(true);
    return sill ? withSill : plain;
}

// The glazed mesh has a front, so it is turned by the face's yaw; the bars, sill and shutters are
// plain boxes and only get their sizes swapped. The mesh's pane is 0.82 by 0.84 of a unit, so
// dividing by these makes the pane, not the frame, measure w by h.
void addWindow(Blocks& b, engine::Transform* frame, const Face& face, float u, float bottom,
               float w, float h, const WindowLook& look) {
    const float border = 0.1f;
    if (look.glass) {
        // One object: the frame's rim round a pane that stands a little proud of it.
        engine::GameObject& win =
            b.shape(frame, "Window", windowMesh(look.sill), face.at(u, bottom + h * 0.5f, 0),
                    {w / 0.82f, h / 0.84f, 0.08f}, look.frame, {0, face.yaw, 0});
        // The order must match the sub-meshes: frame first, then pane.
        win.getComponent<engine::MeshRenderer>()->setSharedMaterials({look.frame, look.glass});
    } else {
        // Round a real opening: four bars.
        for (float side : {-1.0f, 1.0f}) {
            // The upright bars run past the opening by a border at both ends and fill the corners,
            // so the level bars need only be w long.
            b.box(frame, "Window frame",
                  face.at(u + side * (w + border) * 0.5f, bottom + h * 0.5f, 0.03f),
                  face.size(border, h + 2 * border, 0.06f), look.frame, Body::Visual);
            b.box(frame, "Window frame",
                  face.at(u, bottom + h * 0.5f + side * (h + border) * 0.5f, 0.03f),
                  face.size(w, border, 0.06f), look.frame, Body::Visual);
        }
        if (look.sill)
            b.box(frame, "Window sill", face.at(u, bottom - border - 0.04f, 0.07f),
                  face.size(w + 2 * border + 0.16f, 0.08f, 0.14f), look.frame, Body::Visual);
    }
    if (look.shutters)
        for (float side : {-1.0f, 1.0f})
            b.box(frame, "Shutter",
                  face.at(u + side * (w * 0.5f + border + 0.3f), bottom + h * 0.5f, 0.04f),
                  face.size(0.5f, h + 0.1f, 0.05f), look.shutters, Body::Visual);
}

void addDoorFrame(Blocks& b, engine::Transform* frame, const Face& face, float u, float bottom,
                  float w, float h, engine::MaterialPtr trim) {
    const float jamb = kDoorJambWidth, out = kDoorJambDepth;
    // Jamb centres lie half a jamb outside the opening: for w = 1 they are at 0.57 either side,
    // which leaves the full 1 clear.
    for (float side : {-1.0f, 1.0f})
        b.box(frame, "Door jamb",
              face.at(u + side * (w + jamb) * 0.5f, bottom + (h + jamb) * 0.5f, out * 0.5f),
              face.size(jamb, h + jamb, out), trim, Body::Visual);
    b.box(frame, "Door lintel", face.at(u, bottom + h + jamb * 0.5f, out * 0.5f),
          face.size(w + 2 * jamb, jamb, out), trim, Body::Visual);
}

float addGableRoof(Blocks& b, engine::Transform* frame, float width, float depth, float eaves,
                   engine::MaterialPtr wall, engine::MaterialPtr roof, float pitchDegrees) {
    const float pitch = pitchDegrees * engine::kDeg2Rad;
    const float half = depth * 0.5f;
    // At depth 8 and 30 degrees, half is 4 and the rise about 2.31.
    const float rise = half * std::tan(pitch);
    b.shape(frame, "Gable", gableMesh(), {0, eaves, 0}, {width, rise, depth}, std::move(wall));

    // Each slab lies on its slope, from just past the ridge down over the eaves.
    const float eavesOverhang = 0.45f, gableOverhang = 0.3f, thickness = 0.14f;
    const float c = std::cos(pitch), s = std::sin(pitch);
    // Distances along the slope from the ridge. The overhang is measured level, so the cosine
    // turns it into slope length: 4.45 / 0.866 is about 5.14. The negative start lets the two
    // slabs cross at the ridge.
    const float from = -0.1f, to = (half + eavesOverhang) / c;
    const float mid = (from + to) * 0.5f;
    for (float side : {1.0f, -1.0f}) {
        // Down the slope: (z, y) = (side * c, -s); out of it: (side * s, c).
        const Vec3 centre{0, eaves + rise - s * mid + c * thickness * 0.5f,
                          side * (c * mid + s * thickness * 0.5f)};
        b.box(frame, "Roof", centre, {width + 2 * gableOverhang, thickness, to - from}, roof,
              Body::Visual, {side * pitchDegrees, 0, 0});
    }
    // The gable's height only; the slabs' thickness comes on top.
    return rise;
}

} // namespace Vellmora::town
