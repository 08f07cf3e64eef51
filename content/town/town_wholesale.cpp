// The wholesaler's shed across Main Street from the store: open to the street between
// two corner piers, crates stacked inside, and the seller's spot on the pavement in
// front of it.
#include <string>

#include "content/town/shell.h"
#include "content/town/town_parts.h"
#include "content/town/town_plan_lookup.h"
#include "engine/render/text_mesh.h"

namespace Vellmora::town {

using engine::Transform;
using engine::Vec3;

namespace {

void crate(Blocks& b, Transform* fr, Vec3 base, float size, engine::MaterialPtr wood) {
    b.box(fr, "Crate", base + Vec3{0, size * 0.5f, 0}, {size, size, size}, std::move(wood),
          Body::Solid);
}

} // namespace

void buildWholesale(TownBuild& t) {
    Blocks& b = t.blocks;
    const Building& bld = buildingWithRole(Role::Seller);
    const Frame f = frameOf(bld);
    const float w = f.width, d = f.depth, h = bld.height, th = kWallThickness;
    const float pier = 0.6f, lintel = 3.4f;

    engine::GameObject& root = b.group(std::string(bld.name), t.root, f.center, f.yaw);
    Transform* fr = &root.transform();
    // A barn of painted boards.
    const auto wall = b.mat(Surface::Matte, bld.wall, Pattern::Wood);
    const auto trim = b.mat(Surface::Satin, bld.trim);

    const Face front = frontFace(w, d), back = backFace(w, d), right = rightFace(w, d),
               left = leftFace(w, d);
    hollowWall(b, fr, front, w, th, h, {{-w * 0.5f + pier, w * 0.5f - pier, 0, lintel}}, wall);
    hollowWall(b, fr, back, w, th, h, {}, wall);
    hollowWall(b, fr, right, d - 2 * th, th, h, {}, wall);
    hollowWall(b, fr, left, d - 2 * th, th, h, {}, wall);
    const float acrossIn = w * 0.5f - th, alongIn = d * 0.5f - th;
    b.span(fr, "Shed floor", {-acrossIn, -0.05f, -alongIn}, {acrossIn, kFloorTop, d * 0.5f + 0.02f},
           b.mat(Surface::Matte, palette::stone, Pattern::Paving), Body::Floor);
    addGableRoof(b, fr, w, d, h, wall, b.mat(Surface::Satin, bld.roof, Pattern::RoofTiles), 22.0f);

    // A board over the opening with the trade's name, readable from the street.
    b.box(fr, "Shed board", front.at(0, lintel + 0.55f, 0.06f), front.size(w - 2.0f, 0.8f, 0.1f),
          trim, Body::Visual);
    engine::GameObject& sign =
        b.group("Sign WHOLESALE", fr, front.at(0, lintel + 0.55f, 0.13f), 180.0f);
    sign.addComponent<engine::TextMesh>("WHOLESALE", 0.55f).color = palette::butter;

    // Crates along the back and the sides, stacked two or three high.
    const auto wood = b.mat(Surface::Satin, palette::wood),
               dark = b.mat(Surface::Satin, palette::darkWood);
    const float back0 = -alongIn + 0.55f;
    for (int i = 0; i < 7; ++i) {
        const float x = -acrossIn + 0.7f + static_cast<float>(i) * 1.25f;
        const int high = 2 + (i % 3 == 1 ? 1 : 0);
        for (int k = 0; k < high; ++k)
            crate(b, fr, {x, kFloorTop + static_cast<float>(k) * 1.0f, back0}, 0.98f,
                  (i + k) % 2 ? wood : dark);
    }
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i)
            crate(b, fr,
                  {side * (acrossIn - 0.55f), kFloorTop, -1.0f + static_cast<float>(i) * 1.25f},
                  0.9f, i % 2 ? wood : dark);
    b.span(fr, "Sacks", {-1.5f, kFloorTop, -1.0f}, {1.5f, kFloorTop + 0.6f, 0.2f},
           b.mat(Surface::Matte, palette::butter), Body::Solid);

    // The seller stands on the pavement before the opening, facing the street.
    const Vec3 spot = front.at(0, kPavementTop, 1.3f);
    t.anchors.sellerSpot = &b.group("Seller spot", fr, spot);
}

} // namespace Vellmora::town
