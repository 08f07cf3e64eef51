/*
 * Lays out rows of shelf units inside the store's volume and copies product templates onto them
 * until the requested number is placed or the shelves are full. stockTheStore measures the volume,
 * derives how many units fit in a row, then builds each unit from scaled boxes made by part. The
 * size from footprint decides how many copies fit on each level and face. One running count of
 * placed products ends the placing loops, and a second counter picks the next kind.
 */
#include "shop_stock.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/store/store_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace bench {

namespace {

// Units 2 m long and 0.6 m deep with nine levels, in seven rows with narrow aisles.
constexpr float kUnitLength = 2.0f, kUnitDepth = 0.6f;
constexpr int kLevels = 9, kRows = 7;
constexpr float kLevelPitch = 0.32f, kFirstLevel = 0.12f, kBoard = 0.025f, kAisle = 0.72f;

MaterialPtr paint(Color c, float gloss) {
    auto m = std::make_shared<Material>("Standard", c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

// The size goes into the transform's scale, so the collider of size one is stretched along with
// the mesh. Returning the renderer lets the caller set flags such as occluder.
MeshRenderer& part(Scene& s, Transform& parent, const char* name, Vec3 pos, Vec3 size,
                   const MaterialPtr& m, bool collider) {
    GameObject& g = s.createObject(name, &parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalScale(size);
    if (collider) g.addComponent<BoxCollider>(Vec3{1, 1, 1});
    return g.addComponent<MeshRenderer>(Mesh::box(), m);
}

/// A product template's footprint (its collider, or its mesh).
Vec3 footprint(const GameObject& t) {
    if (const auto* c = t.getComponent<BoxCollider>()) return c->size();
    if (const auto* r = t.getComponent<MeshRenderer>(); r && r->mesh())
        return r->mesh()->bounds().size();
    // With neither collider nor mesh, this size yields 18 across (2 / 0.108) and 2 deep (0.27 /
    // 0.108).
    return {0.1f, 0.2f, 0.1f};
}

} // namespace

StockedShop stockTheStore(Scene& scene, GameObject& interior, int products, bool colliders) {
    StockedShop out;
    const auto* volume = interior.getComponent<BoxCollider>();
    const Vec3 size = volume ? volume->size() : Vec3{11, 3.5f, 9.5f};
    const Vec3 centre = interior.transform().position();
    out.halfSize = size * 0.5f;
    out.floorCentre = {centre.x, centre.y - size.y * 0.5f - 0.05f, centre.z};
    const std::vector<GameObject*> kinds = Vellmora::content::buildProductTemplates(scene);
    out.kinds = static_cast<int>(kinds.size());
    // Leaves before the modulo by the number of kinds below; the floor centre and half size are
    // already filled in.
    if (kinds.empty()) return out;

    const auto frame = paint(Color::rgb8(214, 206, 194), 0.3f);
    const auto board = paint(Color::rgb8(236, 232, 226), 0.35f);
    const float height = kFirstLevel + static_cast<float>(kLevels - 1) * kLevelPitch + 0.3f;
    // A volume 11 m wide gives 10.6 / 2.05, so 5 units; a very narrow one still gets one.
    const int perRow = std::max(1, static_cast<int>((size.x - 0.4f) / (kUnitLength + 0.05f)));
    // A wider aisle at the door (the front, towards -z).
    const float rowStart = centre.z - out.halfSize.z + 1.2f, rowPitch = kUnitDepth + kAisle;
    // k is not reset between units: each uses 18 faces, so with 12 kinds the second unit starts at
    // index 6.
    int placed = 0, k = 0;
    for (int row = 0; row < kRows && placed < products; ++row)
        for (int u = 0; u < perRow && placed < products; ++u) {
            // Centres the row on the store: five units stand at -4.1, -2.05, 0, 2.05 and 4.1 m
            // from the middle.
            const float x =
                centre.x + (static_cast<float>(u) - static_cast<float>(perRow - 1) * 0.5f) *
                               (kUnitLength + 0.05f);
            const float z = rowStart + static_cast<float>(row) * rowPitch + kUnitDepth * 0.5f;
            GameObject& unit = scene.createObject("Shelf unit", &interior.transform());
            unit.transform().setPosition({x, out.floorCentre.y, z});
            Transform& t = unit.transform();
            ++out.shelfUnits;
            // As the game's own shelves' backs, it hides what stands behind it.
            part(scene, t, "Shelf back", {0, height * 0.5f, 0}, {kUnitLength, height, 0.03f}, frame,
                 colliders)
                .occluder = true;
            for (float side : {-1.0f, 1.0f})
                part(scene, t, "Shelf side", {side * kUnitLength * 0.5f, height * 0.5f, 0},
                     {0.03f, height, kUnitDepth}, frame, colliders);
            // Does not test the product count, so a unit once begun gets all its boards even if
            // stock runs out.
            for (int lv = 0; lv < kLevels; ++lv) {
                const float y = kFirstLevel + static_cast<float>(lv) * kLevelPitch;
                // Lowered by half its thickness so that its top lies at y, the height the products
                // are placed at.
                part(scene, t, "Shelf board", {0, y - kBoard * 0.5f, 0},
                     {kUnitLength, kBoard, kUnitDepth}, board, colliders);
                for (float face : {-1.0f, 1.0f}) {
                    const GameObject& kind = *kinds[static_cast<std::size_t>(k++) % kinds.size()];
                    const Vec3 fp = footprint(kind);
                    const int across = std::max(1, static_cast<int>(kUnitLength / (fp.x + 0.008f)));
                    // Each face has half the depth less 0.03 m, which keeps products clear of the
                    // back panel.
                    const int deep = std::max(
                        1, static_cast<int>((kUnitDepth * 0.5f - 0.03f) / (fp.z + 0.008f)));
                    // Spreads the leftover width evenly: 18 across stand 0.111 m apart rather than
                    // 0.108.
                    const float pitchX = kUnitLength / static_cast<float>(across);
                    for (int d = 0; d < deep && placed < products; ++d)
                        for (int a = 0; a < across && placed < products; ++a, ++placed) {
                            GameObject& p = instantiate(kind, &t);
                            // Labels face the aisle.
                            if (face > 0) p.transform().setLocalEulerAngles({0, 180, 0});
                            p.transform().setLocalPosition(
                                {(static_cast<float>(a) + 0.5f) * pitchX - kUnitLength * 0.5f, y,
                                 face *
                                     (0.03f + (static_cast<float>(d) + 0.5f) * (fp.z + 0.008f))});
                        }
                }
            }
        }
    // Less than the requested number when the shelves fill up first.
    out.products = placed;
    return out;
}

} // namespace bench
