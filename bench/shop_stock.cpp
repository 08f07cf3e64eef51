#include "shop_stock.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace bench {

namespace {

/// A ring of the lathe: radius at height y.
struct Ring {
    float radius, y;
};

struct MeshBuilder {
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    /// A triangle wound outwards (clockwise seen from outside), away from `inside`.
    void tri(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
        if (dot(cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
        for (Vec3 p : {a, b, c}) {
            idx.push_back(static_cast<std::uint32_t>(v.size()));
            v.push_back(p);
        }
    }
};

/// A body of revolution round the y axis from `rings` (bottom to top) with `segments`
/// sides; the rings from `capFrom` on and the top form a second sub-mesh (cap or lid).
MeshPtr lathe(const std::string& name, const std::vector<Ring>& rings, int segments,
              std::size_t capFrom) {
    MeshBuilder b;
    std::uint32_t bodyEnd = 0;
    const auto at = [&](float r, float y, int s) {
        const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
        return Vec3{r * std::cos(a), y, r * std::sin(a)};
    };
    const float midY = (rings.front().y + rings.back().y) * 0.5f;
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        if (i == capFrom) bodyEnd = static_cast<std::uint32_t>(b.idx.size());
        const Ring lo = rings[i], hi = rings[i + 1];
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = at(lo.radius, lo.y, s), c = at(lo.radius, lo.y, s + 1);
            const Vec3 d = at(hi.radius, hi.y, s), e = at(hi.radius, hi.y, s + 1);
            const Vec3 axis{0, (lo.y + hi.y) * 0.5f, 0};
            b.tri(a, c, e, axis);
            b.tri(a, e, d, axis);
        }
    }
    // The bottom belongs to the body, the top to the cap.
    const Ring bottom = rings.front(), top = rings.back();
    for (int s = 0; s < segments; ++s)
        b.tri({0, bottom.y, 0}, at(bottom.radius, bottom.y, s), at(bottom.radius, bottom.y, s + 1),
              {0, midY, 0});
    if (capFrom >= rings.size()) bodyEnd = static_cast<std::uint32_t>(b.idx.size());
    for (int s = 0; s < segments; ++s)
        b.tri({0, top.y, 0}, at(top.radius, top.y, s), at(top.radius, top.y, s + 1), {0, midY, 0});
    const auto total = static_cast<std::uint32_t>(b.idx.size());
    auto m = std::make_shared<Mesh>(std::move(b.v), std::vector<Vec3>{}, std::vector<Vec2>{},
                                    std::move(b.idx));
    m->name = name;
    if (capFrom < rings.size()) m->setSubMeshes({{0, bodyEnd}, {bodyEnd, total - bodyEnd}});
    return m;
}

struct Kind {
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    Vec3 size;
};

MaterialPtr paint(Color c, float gloss) {
    auto m = std::make_shared<Material>("Standard", c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

/// Twenty kinds: cans, bottles with caps, jars with lids and square cartons, each with
/// its own proportions and number of sides.
std::vector<Kind> makeKinds() {
    const Color colours[] = {Color::rgb8(214, 60, 52),  Color::rgb8(244, 196, 64),
                             Color::rgb8(72, 140, 210), Color::rgb8(90, 176, 96),
                             Color::rgb8(236, 130, 54), Color::rgb8(170, 96, 170),
                             Color::rgb8(240, 236, 224)};
    std::vector<Kind> kinds;
    for (int k = 0; k < kProductKinds; ++k) {
        const float h = 0.11f + 0.0075f * static_cast<float>(k);
        const float r = 0.021f + 0.0015f * static_cast<float>(k % 5);
        const Color body = colours[k % 7];
        const std::string name = "Product kind " + std::to_string(k);
        Kind kind;
        switch (k % 4) {
        case 0: // can: rims top and bottom
            kind.mesh = lathe(name, {{r * 0.9f, 0}, {r, 0.008f}, {r, h - 0.008f}, {r * 0.9f, h}},
                              10 + k / 4, 99);
            kind.materials = {paint(body, 0.6f)};
            break;
        case 1: // bottle: body, shoulder, neck and a cap
            kind.mesh = lathe(name,
                              {{r * 0.85f, 0},
                               {r * 0.85f, h * 0.55f},
                               {r * 0.35f, h * 0.75f},
                               {r * 0.3f, h * 0.9f},
                               {r * 0.34f, h * 0.9f},
                               {r * 0.34f, h}},
                              12 + k / 4, 3);
            kind.materials = {paint(body.withAlpha(1), 0.8f), paint(Color::rgb8(40, 40, 44), 0.4f)};
            break;
        case 2: // jar with a lid
            kind.mesh = lathe(name,
                              {{r, 0},
                               {r * 1.05f, h * 0.4f},
                               {r, h * 0.8f},
                               {r * 1.08f, h * 0.82f},
                               {r * 1.08f, h}},
                              14 + k / 4, 2);
            kind.materials = {paint(body, 0.3f), paint(Color::rgb8(200, 170, 60), 0.7f)};
            break;
        default: // carton: four sides, slightly narrower at the top
            kind.mesh = lathe(name, {{r * 1.35f, 0}, {r * 1.35f, h * 0.92f}, {r * 1.2f, h}}, 4, 99);
            kind.materials = {paint(body, 0.15f)};
        }
        kind.size = kind.mesh->bounds().size();
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

// Shelf units: 2 m long, 0.6 m deep, six levels; products two faces deep-three.
constexpr float kUnitLength = 2.0f, kUnitDepth = 0.6f, kUnitHeight = 1.95f;
constexpr int kLevels = 6, kAcross = 30, kDeep = 3;
constexpr float kLevelPitch = 0.31f, kFirstLevel = 0.12f, kBoard = 0.025f;

void part(Scene& s, Transform& parent, const char* name, Vec3 pos, Vec3 size, const MaterialPtr& m,
          bool collider) {
    GameObject& g = s.createObject(name, &parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalScale(size);
    g.addComponent<MeshRenderer>(Mesh::box(), m);
    if (collider) g.addComponent<BoxCollider>(Vec3{1, 1, 1});
}

} // namespace

StockedShop stockTheStore(Scene& scene, GameObject& interior, int products, bool colliders) {
    StockedShop out;
    const auto* volume = interior.getComponent<BoxCollider>();
    const Vec3 size = volume ? volume->size() : Vec3{11, 3.5f, 9.5f};
    const Vec3 centre = interior.transform().position();
    out.halfSize = size * 0.5f;
    out.floorCentre = {centre.x, centre.y - size.y * 0.5f - 0.05f, centre.z};
    static const std::vector<Kind> kinds = makeKinds();
    out.kinds = kProductKinds;

    const auto frame = paint(Color::rgb8(214, 206, 194), 0.3f);
    const auto board = paint(Color::rgb8(236, 232, 226), 0.35f);
    // Four rows across the store, a wide aisle at the door (the front, towards -z).
    const int perRow = std::max(1, static_cast<int>((size.x - 0.6f) / (kUnitLength + 0.05f)));
    const float rowStart = centre.z - out.halfSize.z + 2.0f, rowPitch = kUnitDepth + 1.3f;
    const int rows = std::max(1, std::min(4, static_cast<int>((size.z - 2.6f) / rowPitch) + 1));
    int placed = 0, k = 0;
    for (int row = 0; row < rows && placed < products; ++row)
        for (int u = 0; u < perRow && placed < products; ++u) {
            const float x =
                centre.x + (static_cast<float>(u) - (perRow - 1) * 0.5f) * (kUnitLength + 0.05f);
            const float z = rowStart + static_cast<float>(row) * rowPitch + kUnitDepth * 0.5f;
            GameObject& unit = scene.createObject("Shelf unit", &interior.transform());
            unit.transform().setPosition({x, out.floorCentre.y, z});
            Transform& t = unit.transform();
            ++out.shelfUnits;
            part(scene, t, "Shelf back", {0, kUnitHeight * 0.5f, 0},
                 {kUnitLength, kUnitHeight, 0.03f}, frame, colliders);
            for (float side : {-1.0f, 1.0f})
                part(scene, t, "Shelf side", {side * kUnitLength * 0.5f, kUnitHeight * 0.5f, 0},
                     {0.03f, kUnitHeight, kUnitDepth}, frame, colliders);
            for (int lv = 0; lv < kLevels; ++lv) {
                const float y = kFirstLevel + static_cast<float>(lv) * kLevelPitch;
                part(scene, t, "Shelf board", {0, y - kBoard * 0.5f, 0},
                     {kUnitLength, kBoard, kUnitDepth}, board, colliders);
                // One kind per level and face, as the shop keeps it.
                for (float face : {-1.0f, 1.0f}) {
                    const Kind& kind = kinds[static_cast<std::size_t>(k++ % kProductKinds)];
                    for (int d = 0; d < kDeep && placed < products; ++d)
                        for (int a = 0; a < kAcross && placed < products; ++a, ++placed) {
                            GameObject& p = scene.createObject("Product", &t);
                            p.setTag("Sellable");
                            p.transform().setLocalPosition(
                                {(static_cast<float>(a) + 0.5f) / kAcross * kUnitLength -
                                     kUnitLength * 0.5f,
                                 y, face * (0.06f + static_cast<float>(d) * 0.085f)});
                            auto& r = p.addComponent<MeshRenderer>(kind.mesh, kind.materials[0]);
                            r.setSharedMaterials(kind.materials);
                            if (colliders) {
                                auto& c = p.addComponent<BoxCollider>(kind.size);
                                c.setCenter({0, kind.size.y * 0.5f, 0});
                            }
                        }
                }
            }
        }
    out.products = placed;
    return out;
}

} // namespace bench
