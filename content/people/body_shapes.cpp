/*
 * Builds meshes out of rings of vertices. Each shape works out its rings one after another from
 * one end to the other, stores positions and normals through vertex(), and has band() stitch a
 * ring to the one before it. triangle() takes the winding from the stored normals, so a ring may
 * run either way round, but its normals have to point outwards. Shapes append to the same arrays,
 * so several calls add up to one mesh.
 */
#include "content/people/body_shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Vellmora::content {

using engine::Vec3;

namespace {

/// Two unit vectors across `axis` (a unit vector), the first as near to `hint` as can be.
void across(Vec3 axis, Vec3 hint, Vec3& p, Vec3& q) {
    p = hint - axis * dot(hint, axis);
    // A hint along the axis leaves nothing to normalise. X replaces it unless the axis is itself
    // nearly x, when z does, so the replacement is never parallel to the axis.
    if (p.sqrLength() < 1e-8f) {
        const Vec3 other = std::fabs(axis.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
        p = other - axis * dot(other, axis);
    }
    p = p.normalized();
    q = cross(axis, p).normalized();
}

} // namespace

std::uint32_t BodyShapes::vertex(Vec3 p, Vec3 n) {
    v_.push_back(p);
    n_.push_back(n.normalized());
    return static_cast<std::uint32_t>(v_.size() - 1);
}

void BodyShapes::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face = cross(v_[b] - v_[a], v_[c] - v_[a]);
    if (face.sqrLength() < 1e-14f) return; // a corner at a pole: nothing to see
    // Clockwise seen from outside: the cross product points along the normals.
    if (dot(face, n_[a] + n_[b] + n_[c]) < 0) std::swap(b, c);
    idx_.insert(idx_.end(), {a, b, c});
}

void BodyShapes::band(const std::vector<std::uint32_t>& lo, const std::vector<std::uint32_t>& hi) {
    for (std::size_t k = 0; k + 1 < lo.size() && k + 1 < hi.size(); ++k) {
        triangle(lo[k], lo[k + 1], hi[k + 1]);
        triangle(lo[k], hi[k + 1], hi[k]);
    }
}

void BodyShapes::ellipsoid(Vec3 centre, Vec3 radii, int rings, int sides, engine::Quat turn) {
    rings = std::max(rings, 2);
    sides = std::max(sides, 3);
    std::vector<std::uint32_t> previous;
    for (int i = 0; i <= rings; ++i) {
        const float lat = engine::kPi * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        std::vector<std::uint32_t> ring;
        // One vertex more than there are sides: the last lies on the first, which closes the ring
        // without band() having to wrap round.
        for (int k = 0; k <= sides; ++k) {
            const float t = 2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(sides);
            const Vec3 unit{std::cos(lat) * std::sin(t), std::sin(lat),
                            std::cos(lat) * std::cos(t)};
            // Dividing by the radii keeps the normal square to a stretched surface: with radii 2,
            // 1, 1 the unit point (0.71, 0.71, 0) gets a normal along (0.35, 0.71, 0). No radius
            // may be 0.
            const Vec3 n{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z};
            ring.push_back(vertex(centre + turn * scale(unit, radii), turn * n));
        }
        if (!previous.empty()) band(previous, ring);
        previous = std::move(ring);
    }
}

void BodyShapes::capsule(Vec3 a, Vec3 b, float ra, float rb, int sides, float flatten,
                         Vec3 flatAxis) {
    sides = std::max(sides, 3);
    const Vec3 span = a - b;
    const float length = span.length();
    if (length < 1e-5f) {
        // Ends this close give no direction for the limb, so one ball of the larger radius takes
        // its place and flatten is not applied.
        ellipsoid(a, {std::max(ra, rb), std::max(ra, rb), std::max(ra, rb)}, sides / 2, sides);
        return;
    }
    const Vec3 up = span / length; // from b's ball towards a's
    Vec3 f, g;
    across(up, flatAxis, f, g);
    flatten = std::clamp(flatten, 0.1f, 1.0f);
    // The side touches both balls where the normal leans by alpha towards the bigger one.
    const float alpha = std::asin(std::clamp((ra - rb) / length, -0.95f, 0.95f));
    const int arc = std::max(2, sides / 3);

    std::vector<std::uint32_t> previous;
    auto ring = [&](Vec3 centre, float radius, float theta) {
        std::vector<std::uint32_t> out;
        for (int k = 0; k <= sides; ++k) {
            const float t = 2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(sides);
            const float cf = std::cos(t) * std::cos(theta), cg = std::sin(t) * std::cos(theta);
            const Vec3 p = centre + (f * (cf * flatten) + g * cg + up * std::sin(theta)) * radius;
            // The squeezed axis is divided here but multiplied in the position, as for the
            // ellipsoid; the lower clamp on flatten keeps this from dividing by 0.
            const Vec3 n = f * (cf / flatten) + g * cg + up * std::sin(theta);
            out.push_back(vertex(p, n));
        }
        if (!previous.empty()) band(previous, out);
        previous = std::move(out);
    };
    const float halfPi = 0.5f * engine::kPi;
    // `previous` carries over from this loop to the next, so the band between b's last ring and
    // a's first becomes the side of the limb.
    for (int i = 0; i <= arc; ++i)
        ring(b, rb, -halfPi + (alpha + halfPi) * static_cast<float>(i) / static_cast<float>(arc));
    for (int i = 0; i <= arc; ++i)
        ring(a, ra, alpha + (halfPi - alpha) * static_cast<float>(i) / static_cast<float>(arc));
}

void BodyShapes::lathe(const std::vector<ProfilePoint>& profile, int sides, float depth) {
    sides = std::max(sides, 3);
    if (profile.size() < 2) return;
    std::vector<std::uint32_t> previous;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& before = profile[i > 0 ? i - 1 : i];
        const ProfilePoint& after = profile[i + 1 < profile.size() ? i + 1 : i];
        const float dr = after.r - before.r, dy = after.y - before.y;
        const float len = std::max(std::sqrt(dr * dr + dy * dy), 1e-6f);
        // The slope turned a quarter points outwards only for a profile in bottom-to-top order: a
        // step out along the base, dr = 0.1 and dy = 0, gives a normal straight down.
        const float nr = dy / len, ny = -dr / len;
        std::vector<std::uint32_t> ring;
        for (int k = 0; k <= sides; ++k) {
            const float t = 2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(sides);
            const float s = std::sin(t), c = std::cos(t);
            const ProfilePoint& p = profile[i];
            // The forward shift tapers off round the sides, so a belly stays in front.
            const float lean = p.forward * std::max(0.0f, c);
            ring.push_back(vertex({p.r * s, p.y, p.r * c * depth + lean},
                                  {nr * s, ny, nr * c / std::max(depth, 0.1f)}));
        }
        if (!previous.empty()) band(previous, ring);
        previous = std::move(ring);
    }
}

engine::MeshPtr BodyShapes::build(const std::string& name) const {
    // The arrays are left as they were, so more shapes can be added and built again. The mesh gets
    // no texture coordinates.
    auto mesh = std::make_shared<engine::Mesh>(v_, n_, std::vector<engine::Vec2>{}, idx_);
    mesh->name = name;
    return mesh;
}

} // namespace Vellmora::content
