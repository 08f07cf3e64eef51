// The fountain in the middle of the square: an eight-sided stone basin of water with a
// pedestal, a bowl and a jet, and planters on its diagonals.
#include <cmath>

#include "content/town/town_parts.h"
#include "content/town/town_plan.h"

namespace Vellmora::town {

using engine::Vec3;

void buildFountain(TownBuild& t) {
    Blocks& b = t.blocks;
    const Vec3 centre{kFountain.x, kPavementTop, kFountain.y};
    engine::GameObject& root = b.group("Fountain", t.root, centre);
    engine::Transform* fr = &root.transform();
    const auto stone = b.mat(Surface::Matte, palette::stone, Pattern::Plaster);
    const auto water = b.mat(Surface::Water, palette::water);

    // The rim: eight stone blocks round the basin, each turned to its side.
    const float inner = 2.6f, thick = 0.4f, rim = 0.55f;
    const float apothem = inner + thick * 0.5f;
    const float side = 2.0f * apothem * std::tan(22.5f * engine::kDeg2Rad);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f;
        const float r = a * engine::kDeg2Rad;
        b.box(fr, "Fountain rim", {std::sin(r) * apothem, rim * 0.5f, std::cos(r) * apothem},
              {side + thick * 0.85f, rim, thick}, stone, Body::Solid, {0, a, 0});
    }
    b.cylinder(fr, "Basin floor", {0, 0, 0}, 2 * (inner + 0.2f), 0.05f,
               b.mat(Surface::Matte, palette::slate), Body::Visual);
    b.cylinder(fr, "Fountain water", {0, rim - 0.16f, 0}, 2 * (inner + 0.15f), 0.02f, water,
               Body::Visual);

    // Pedestal, bowl and jet.
    b.cylinder(fr, "Fountain pedestal", {0, 0, 0}, 0.7f, 1.45f, stone, Body::Solid);
    b.cylinder(fr, "Fountain bowl", {0, 1.45f, 0}, 2.0f, 0.28f, stone, Body::Visual);
    b.cylinder(fr, "Bowl water", {0, 1.71f, 0}, 1.8f, 0.02f, water, Body::Visual);
    b.cylinder(fr, "Fountain jet", {0, 1.72f, 0}, 0.12f, 0.8f, water, Body::Visual);
    b.sphere(fr, "Fountain crest", {0, 2.55f, 0}, {0.36f, 0.3f, 0.36f}, water);

    // Planters with flowers on the diagonals.
    const auto soil = b.mat(Surface::Matte, palette::foliageLight);
    const engine::Color flowers[] = {palette::rose, palette::butter, palette::lilac,
                                     palette::peach};
    for (int i = 0; i < 4; ++i) {
        const float sx = (i % 2) ? 1.0f : -1.0f, sz = (i / 2) ? 1.0f : -1.0f;
        const Vec3 at{sx * 4.7f, 0, sz * 4.7f};
        b.box(fr, "Planter", at + Vec3{0, 0.22f, 0}, {1.4f, 0.44f, 1.4f}, stone, Body::Solid);
        b.box(fr, "Planter soil", at + Vec3{0, 0.45f, 0}, {1.2f, 0.04f, 1.2f}, soil, Body::Visual);
        b.sphere(fr, "Flowers", at + Vec3{0, 0.62f, 0}, {1.1f, 0.45f, 1.1f},
                 b.mat(Surface::Matte, flowers[i]));
    }
}

} // namespace Vellmora::town
