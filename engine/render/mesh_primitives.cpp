// The shared primitive shapes.
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

namespace {

struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> idx;

    std::uint32_t add(Vec3 p, Vec3 nn, Vec2 t) {
        v.push_back(p);
        n.push_back(nn);
        uv.push_back(t);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    /// A quad a-b-c-d given clockwise as seen from the side its normal faces.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        idx.insert(idx.end(), {a, b, c, a, c, d});
    }
    std::shared_ptr<Mesh> make(const char* name) {
        auto m = std::make_shared<Mesh>(std::move(v), std::move(n), std::move(uv), std::move(idx));
        m->name = name;
        return m;
    }
};

/// A face of a box: centre `c`, normal `nn`, half axes `u` (texture right) and `w`
/// (texture up) with cross(w, u) == nn so that the winding faces outwards.
void boxFace(Builder& b, Vec3 c, Vec3 nn, Vec3 u, Vec3 w) {
    const std::uint32_t a = b.add(c - u - w, nn, {0, 0});
    const std::uint32_t d = b.add(c + u - w, nn, {1, 0});
    const std::uint32_t e = b.add(c + u + w, nn, {1, 1});
    const std::uint32_t f = b.add(c - u + w, nn, {0, 1});
    // a(-u-w) -> f(-u+w) -> e(+u+w) -> d(+u-w): clockwise seen from outside.
    b.quad(a, f, e, d);
}

std::shared_ptr<Mesh> makeBox() {
    Builder b;
    const float h = 0.5f;
    boxFace(b, {0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});
    boxFace(b, {0, 0, h}, {0, 0, 1}, {-h, 0, 0}, {0, h, 0});
    boxFace(b, {h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0});
    boxFace(b, {-h, 0, 0}, {-1, 0, 0}, {0, 0, -h}, {0, h, 0});
    boxFace(b, {0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h});
    boxFace(b, {0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, -h});
    return b.make("Box");
}

std::shared_ptr<Mesh> makePlane() {
    Builder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells, t = static_cast<float>(z) / kCells;
            b.add({(u - 0.5f) * 10.0f, 0, (t - 0.5f) * 10.0f}, Vec3::up(), {u, t});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const auto i = static_cast<std::uint32_t>(z * (kCells + 1) + x);
            const std::uint32_t right = i + 1, up = i + kCells + 1, diag = up + 1;
            b.quad(i, up, diag, right);
        }
    return b.make("Plane");
}

std::shared_ptr<Mesh> makeQuad() {
    Builder b;
    boxFace(b, {0, 0, 0}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
    return b.make("Quad");
}

/// Ring of vertices at height y with radius r, normals given by `normalAt`.
template <class NormalFn>
void ring(Builder& b, int segments, float y, float r, float v, NormalFn normalAt) {
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / segments;
        const Vec3 dir{std::sin(a), 0, std::cos(a)};
        b.add({dir.x * r, y, dir.z * r}, normalAt(dir), {static_cast<float>(s) / segments, v});
    }
}

/// Connects consecutive rings (each `segments + 1` vertices) starting at `first`.
void stitch(Builder& b, std::uint32_t first, int segments, int rings) {
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t lo = first + static_cast<std::uint32_t>(r) * stride + s;
            const std::uint32_t hi = lo + stride;
            // Rings go up in y and the angle grows from +z towards +x: lo -> lo+1 -> hi+1
            // -> hi is clockwise seen from outside.
            b.quad(lo, lo + 1, hi + 1, hi);
        }
}

void cap(Builder& b, int segments, float y, float r, bool top) {
    const Vec3 nn = top ? Vec3::up() : Vec3::down();
    const std::uint32_t centre = b.add({0, y, 0}, nn, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / segments;
        b.add({std::sin(a) * r, y, std::cos(a) * r}, nn,
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = first + s, c = first + s + 1;
        if (top) b.idx.insert(b.idx.end(), {centre, a, c});
        else b.idx.insert(b.idx.end(), {centre, c, a});
    }
}

std::shared_ptr<Mesh> makeCylinder() {
    Builder b;
    constexpr int kSeg = 24;
    const std::uint32_t first = 0;
    ring(b, kSeg, -1.0f, 0.5f, 0.0f, [](Vec3 d) { return d; });
    ring(b, kSeg, 1.0f, 0.5f, 1.0f, [](Vec3 d) { return d; });
    stitch(b, first, kSeg, 2);
    cap(b, kSeg, 1.0f, 0.5f, true);
    cap(b, kSeg, -1.0f, 0.5f, false);
    return b.make("Cylinder");
}

/// Latitude rings of a sphere of radius r between polar angles, shifted by `yOffset`.
void sphereBand(Builder& b, int segments, int rings, float r, float theta0, float theta1,
                float yOffset, float v0, float v1) {
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / rings;
        const float theta = theta0 + (theta1 - theta0) * t; // 0 at the bottom pole, pi at the top
        const float y = -std::cos(theta), rr = std::sin(theta);
        ring(b, segments, y * r + yOffset, rr * r, v0 + (v1 - v0) * t, [&](Vec3 d) {
            return Vec3{d.x * rr, y, d.z * rr}.normalized();
        });
    }
}

std::shared_ptr<Mesh> makeSphere() {
    Builder b;
    constexpr int kSeg = 24, kRings = 16;
    sphereBand(b, kSeg, kRings, 0.5f, 0.0f, kPi, 0.0f, 0.0f, 1.0f);
    stitch(b, 0, kSeg, kRings + 1);
    return b.make("Sphere");
}

std::shared_ptr<Mesh> makeCapsule() {
    Builder b;
    constexpr int kSeg = 24, kCapRings = 8;
    sphereBand(b, kSeg, kCapRings, 0.5f, 0.0f, kPi / 2, -0.5f, 0.0f, 0.25f);
    sphereBand(b, kSeg, kCapRings, 0.5f, kPi / 2, kPi, 0.5f, 0.75f, 1.0f);
    // The two bands are consecutive rings: the equator rings of both halves join into
    // the straight part.
    stitch(b, 0, kSeg, 2 * (kCapRings + 1));
    return b.make("Capsule");
}

} // namespace

std::shared_ptr<Mesh> Mesh::box() {
    static const auto m = makeBox();
    return m;
}
std::shared_ptr<Mesh> Mesh::plane() {
    static const auto m = makePlane();
    return m;
}
std::shared_ptr<Mesh> Mesh::quad() {
    static const auto m = makeQuad();
    return m;
}
std::shared_ptr<Mesh> Mesh::cylinder() {
    static const auto m = makeCylinder();
    return m;
}
std::shared_ptr<Mesh> Mesh::sphere() {
    static const auto m = makeSphere();
    return m;
}
std::shared_ptr<Mesh> Mesh::capsule() {
    static const auto m = makeCapsule();
    return m;
}

} // namespace engine
