#pragma once
// Builds one mesh out of simple parts (boxes, turned profiles, ellipsoids, extruded
// outlines), each part mapped onto a region of one texture. A product kind is one
// such mesh with one material, so that a shelf of it draws in one batch.
//
// Front is -z (the side a shopper looking along +z sees); texture u runs left to
// right across the front, v bottom to top.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/render/mesh.h"

namespace Vellmora::content {

/// A region of the texture (0 to 1).
struct UvRect {
    engine::Vec2 min{0, 0};
    engine::Vec2 max{1, 1};
    engine::Vec2 centre() const { return (min + max) * 0.5f; }
    /// The whole region shrunk to its middle point: the part takes one flat colour.
    UvRect point() const { return {centre(), centre()}; }
};

/// One point of a turned profile: distance from the axis and height.
struct ProfilePoint {
    float r = 0, y = 0;
};

class MeshBuilder {
public:
    /// Parts added from now on are turned by `rotation` and then moved by `offset`.
    void setPlacement(engine::Quat rotation, engine::Vec3 offset);
    void resetPlacement() { setPlacement({}, {}); }

    /// A box; `front` (-z) and `back` take their own regions, the other faces `sides`.
    void box(engine::Vec3 centre, engine::Vec3 size, UvRect sides, UvRect front, UvRect back);
    void box(engine::Vec3 centre, engine::Vec3 size, UvRect all) {
        box(centre, size, all, all, all);
    }
    /// A shape turned about the y axis through `base`: `profile` goes from the bottom
    /// centre, up the outside, to the top centre; segment i (from point i to i + 1)
    /// takes `regions[i]`, its u running once round with the middle at the front.
    /// `sides` below 3 is raised to 3. `twistDegrees` turns the corners (a square
    /// bottle with a flat face to the front takes 45).
    void lathe(engine::Vec3 base, const std::vector<ProfilePoint>& profile,
               const std::vector<UvRect>& regions, int sides, float twistDegrees = 0);
    /// An ellipsoid of `radii` round `centre`, mapped onto `region` (u round, v up).
    void ellipsoid(engine::Vec3 centre, engine::Vec3 radii, int rings, int sides, UvRect region);
    /// A convex outline in the x-y plane extruded from z0 to z1: the two caps take
    /// `caps` (mapped by x and y over the outline's bounds), the sides `sides`.
    void prism(const std::vector<engine::Vec2>& outline, float z0, float z1, UvRect caps,
               UvRect sides);

    std::size_t triangleCount() const { return idx_.size() / 3; }
    engine::MeshPtr build(const std::string& name) const;

private:
    std::uint32_t vertex(engine::Vec3 p, engine::Vec3 n, engine::Vec2 uv);
    /// A triangle wound so that its face points along `outward`.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, engine::Vec3 outward);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
              engine::Vec3 outward);

    engine::Quat rotation_{};
    engine::Vec3 offset_{};
    std::vector<engine::Vec3> v_, n_;
    std::vector<engine::Vec2> uv_;
    std::vector<std::uint32_t> idx_;
};

} // namespace Vellmora::content
