/*
 * Gathers positions, normals, texture coordinates and triangle indices in arrays that grow with
 * each part. The shape methods work out their corners in the part's own space; vertex() turns and
 * moves them by the current placement, and triangle() and quad() join them, choosing the winding
 * from an outward hint. The placement is baked in as a vertex is added, so it has to be set before
 * the part it is meant for, and hints must be given in turned space. build() copies the arrays, so
 * more parts can be added afterwards without touching a mesh already made.
 */
#include "content/store/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Vellmora::content {

using engine::Vec2;
using engine::Vec3;

namespace {

// Maps 0 to 1 across the region: u = 0.5 in a region from 0.5 to 1 gives 0.75. A region shrunk to
// a point gives the same coordinate for every u and v.
Vec2 uvIn(const UvRect& r, float u, float v) {
    return {r.min.x + (r.max.x - r.min.x) * u, r.min.y + (r.max.y - r.min.y) * v};
}

} // namespace

void MeshBuilder::setPlacement(engine::Quat rotation, Vec3 offset) {
    rotation_ = rotation;
    offset_ = offset;
}

// The three arrays grow in step, so one index serves position, normal and uv. The normal is turned
// but not moved, being a direction.
std::uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv) {
    v_.push_back(rotation_ * p + offset_);
    n_.push_back((rotation_ * n).normalized());
    uv_.push_back(uv);
    return static_cast<std::uint32_t>(v_.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    const Vec3 face = cross(v_[b] - v_[a], v_[c] - v_[a]);
    // The cross product's length is twice the area, so anything under about 5e-8 square units is
    // dropped. Its vertices stay in the arrays.
    if (face.sqrLength() < 1e-14f) return; // degenerate: nothing to see
    // Clockwise seen from outside: the cross product points out.
    if (dot(face, outward) < 0) std::swap(b, c);
    idx_.insert(idx_.end(), {a, b, c});
}

// The corners must run in order round the edge, either way, since the split is along a to c. Each
// half settles its own winding.
void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                       Vec3 outward) {
    triangle(a, b, c, outward);
    triangle(a, c, d, outward);
}

void MeshBuilder::box(Vec3 centre, Vec3 size, UvRect sides, UvRect front, UvRect back) {
    const Vec3 h = size * 0.5f;
    // normal, the face's right (u) and up (v) axes as its viewer sees them.
    struct Face {
        Vec3 n, u, v;
        const UvRect* region;
    };
    // Each u axis is the right-hand side as seen from outside that face, which is why the back
    // runs along -x: its picture is not mirrored.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, &front}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, &back},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, &sides},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, &sides},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, &sides},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, &sides},
    };
    for (const Face& f : faces) {
        // For a size of {2, 4, 6} at the origin, the front has c = {0, 0, -3}, du = {1, 0, 0} and
        // dv = {0, 2, 0}, so its corners run from {-1, -2, -3} to {1, 2, -3}.
        const Vec3 c = centre + scale(f.n, h);
        const Vec3 du = scale(f.u, h), dv = scale(f.v, h);
        const std::uint32_t a = vertex(c - du - dv, f.n, uvIn(*f.region, 0, 0));
        const std::uint32_t b = vertex(c + du - dv, f.n, uvIn(*f.region, 1, 0));
        const std::uint32_t d = vertex(c + du + dv, f.n, uvIn(*f.region, 1, 1));
        const std::uint32_t e = vertex(c - du + dv, f.n, uvIn(*f.region, 0, 1));
        quad(a, b, d, e, rotation_ * f.n);
    }
}

void MeshBuilder::lathe(Vec3 base, const std::vector<ProfilePoint>& profile,
                        const std::vector<UvRect>& regions, int sides, float twistDegrees) {
    sides = std::max(sides, 3);
    const float twist = twistDegrees * engine::kDeg2Rad;
    // u = 0.5 gives t = 0, the front at -z, and u = 0.25 the viewer's left; the seam falls at the
    // back. With 4 sides the corners stand at -180, -90, 0 and 90 degrees, and a twist of 45
    // brings a flat face forward.
    const auto at = [&](float r, float y, float u) {
        const float t = 2.0f * engine::kPi * u - engine::kPi + twist;
        return base + Vec3{r * std::sin(t), y, -r * std::cos(t)};
    };
    for (std::size_t s = 0; s + 1 < profile.size(); ++s) {
        const ProfilePoint p0 = profile[s], p1 = profile[s + 1];
        if (p0.r <= 0 && p1.r <= 0) continue;
        const UvRect region = s < regions.size() ? regions[s] : UvRect{}.point();
        // The segment's normal in the (r, y) plane.
        const float dr = p1.r - p0.r, dy = p1.y - p0.y;
        const float len = std::sqrt(dr * dr + dy * dy);
        if (len <= 0) continue;
        // Points out only when the profile climbs the outside: a wall gives (1, 0), a bottom cap
        // running outwards (0, -1), a top cap running inwards (0, 1).
        const float nr = dy / len, ny = -dr / len;
        // Each segment has its own two rings, so edges between segments stay sharp while the
        // shading round the axis is smooth. The seam column is doubled because it needs both u = 0
        // and u = 1.
        std::vector<std::uint32_t> lo, hi;
        for (int k = 0; k <= sides; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(sides);
            const float t = 2.0f * engine::kPi * u - engine::kPi + twist;
            const Vec3 n{nr * std::sin(t), ny, -nr * std::cos(t)};
            lo.push_back(vertex(at(p0.r, p0.y, u), n, uvIn(region, u, 0)));
            hi.push_back(vertex(at(p1.r, p1.y, u), n, uvIn(region, u, 1)));
        }
        for (int k = 0; k < sides; ++k) {
            const Vec3 out = n_[lo[static_cast<std::size_t>(k)]];
            const std::uint32_t a = lo[static_cast<std::size_t>(k)],
                                b = lo[static_cast<std::size_t>(k) + 1],
                                c = hi[static_cast<std::size_t>(k) + 1],
                                d = hi[static_cast<std::size_t>(k)];
            // On the axis a whole ring falls on one point, so one triangle per side is enough.
            if (p0.r <= 0)
                triangle(a, c, d, out);
            else if (p1.r <= 0)
                triangle(a, b, c, out);
            else
                quad(a, b, c, d, out);
        }
    }
}

void MeshBuilder::ellipsoid(Vec3 centre, Vec3 radii, int rings, int sides, UvRect region) {
    rings = std::max(rings, 2);
    sides = std::max(sides, 3);
    std::vector<std::uint32_t> grid;
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(rings);
        const float lat = engine::kPi * (v - 0.5f);
        for (int k = 0; k <= sides; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(sides);
            const float t = 2.0f * engine::kPi * u - engine::kPi;
            const Vec3 unit{std::cos(lat) * std::sin(t), std::sin(lat),
                            -std::cos(lat) * std::cos(t)};
            const Vec3 p = centre + scale(unit, radii);
            // Dividing by the radii gives the true surface normal, which on a squashed shape
            // differs from the direction to the point. No radius may be zero.
            const Vec3 n = Vec3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}.normalized();
            grid.push_back(vertex(p, n, uvIn(region, u, v)));
        }
    }
    const auto id = [&](int i, int k) {
        return grid[static_cast<std::size_t>(i * (sides + 1) + k)];
    };
    for (int i = 0; i < rings; ++i)
        for (int k = 0; k < sides; ++k) {
            const std::uint32_t a = id(i, k), b = id(i, k + 1), c = id(i + 1, k + 1),
                                d = id(i + 1, k);
            // The shape is convex, so the way from its placed centre to the middle of the patch
            // points outward.
            const Vec3 hint = (v_[a] + v_[c]) * 0.5f - (rotation_ * centre + offset_);
            if (i == 0)
                triangle(a, c, d, hint);
            else if (i == rings - 1)
                triangle(a, b, c, hint);
            else
                quad(a, b, c, d, hint);
        }
}

void MeshBuilder::prism(const std::vector<Vec2>& outline, float z0, float z1, UvRect caps,
                        UvRect sides) {
    if (outline.size() < 3) return;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f}, mid{0, 0};
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        mid += p;
    }
    mid = mid / static_cast<float>(outline.size());
    const auto capUv = [&](Vec2 p) {
        return uvIn(caps, (p.x - lo.x) / std::max(hi.x - lo.x, 1e-6f),
                    (p.y - lo.y) / std::max(hi.y - lo.y, 1e-6f));
    };
    for (const float z : {z0, z1}) {
        // z0 must be the lower of the two, as its cap is taken to face -z.
        const Vec3 n{0, 0, z == z0 ? -1.0f : 1.0f};
        const std::uint32_t c = vertex({mid.x, mid.y, z}, n, capUv(mid));
        std::vector<std::uint32_t> ring;
        for (Vec2 p : outline)
            ring.push_back(vertex({p.x, p.y, z}, n, capUv(p)));
        for (std::size_t i = 0; i < ring.size(); ++i)
            triangle(c, ring[i], ring[(i + 1) % ring.size()], rotation_ * n);
    }
    float perimeter = 0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        perimeter += (outline[(i + 1) % outline.size()] - outline[i]).length();
    float run = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vec2 e = b - a;
        // Perpendicular to the edge, then flipped if it points at the middle, so the outline may
        // run either way round.
        Vec3 n = Vec3{e.y, -e.x, 0}.normalized();
        const Vec2 toMid = mid - a;
        if (n.x * toMid.x + n.y * toMid.y > 0) n = -n;
        // Each side takes a share of u by its length: on a 1 by 3 rectangle the perimeter is 8, so
        // the first side gets 0 to 0.125 and the next 0.125 to 0.5.
        const float u0 = run / perimeter, u1 = (run + e.length()) / perimeter;
        run += e.length();
        const std::uint32_t p = vertex({a.x, a.y, z0}, n, uvIn(sides, u0, 0));
        const std::uint32_t q = vertex({b.x, b.y, z0}, n, uvIn(sides, u1, 0));
        const std::uint32_t r = vertex({b.x, b.y, z1}, n, uvIn(sides, u1, 1));
        const std::uint32_t s = vertex({a.x, a.y, z1}, n, uvIn(sides, u0, 1));
        quad(p, q, r, s, rotation_ * n);
    }
}

engine::MeshPtr MeshBuilder::build(const std::string& name) const {
    auto mesh = std::make_shared<engine::Mesh>(v_, n_, uv_, idx_);
    mesh->name = name;
    return mesh;
}

} // namespace Vellmora::content
