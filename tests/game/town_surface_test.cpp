// The town's painted surfaces: each map repeats without a seam, keeps the colour of
// the material it lies on (on average), has some relief and detail to show, and
// lands on its material with the pattern's own size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../support/engine_fixture.h"
#include "content/town/surface_maps.h"
#include "content/town/town_materials.h"

using namespace Vellmora::town;

namespace {

struct MapStats {
    double meanScale = 0;   ///< the colour scale, 1 keeping the material's colour
    double heightRange = 0; ///< of the relief channel
    double detail = 0;      ///< mean step between neighbouring texels
    /// The mean step from the last column to the first (the wrap), and the largest
    /// mean step between two neighbouring columns inside; the same for rows.
    double seamX = 0, largestX = 0, seamY = 0, largestY = 0;
};

MapStats measure(const engine::Texture& t) {
    const auto& px = t.pixels();
    const int w = t.width(), h = t.height();
    auto at = [&](int x, int y, int c) {
        return static_cast<double>(px[(static_cast<std::size_t>(y) * w + x) * 4 + c]);
    };
    auto grey = [&](int x, int y) { return (at(x, y, 0) + at(x, y, 1) + at(x, y, 2)) / 3.0; };
    auto step = [&](int x0, int y0, int x1, int y1) {
        return std::abs(grey(x1, y1) - grey(x0, y0)) + std::abs(at(x1, y1, 3) - at(x0, y0, 3));
    };
    MapStats s;
    double lo = 255, hi = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s.meanScale += grey(x, y) / 127.5;
            lo = std::min(lo, at(x, y, 3)), hi = std::max(hi, at(x, y, 3));
        }
    s.meanScale /= static_cast<double>(w) * h;
    s.heightRange = hi - lo;
    // Columns: x - 1 to x, with x = 0 the wrap from the last one.
    for (int x = 0; x < w; ++x) {
        double sum = 0;
        for (int y = 0; y < h; ++y)
            sum += step((x + w - 1) % w, y, x, y);
        sum /= h;
        (x == 0 ? s.seamX : s.largestX) = x == 0 ? sum : std::max(s.largestX, sum);
        s.detail += sum / w;
    }
    for (int y = 0; y < h; ++y) {
        double sum = 0;
        for (int x = 0; x < w; ++x)
            sum += step(x, (y + h - 1) % h, x, y);
        sum /= w;
        (y == 0 ? s.seamY : s.largestY) = y == 0 ? sum : std::max(s.largestY, sum);
    }
    return s;
}

TEST(TownSurfaces, EachMapRepeatsWithoutASeamAndKeepsItsMaterialsColour) {
    testing_support::EngineFixture f;
    const Pattern all[] = {Pattern::Brick,     Pattern::Plaster, Pattern::Wood,
                           Pattern::Tiles,     Pattern::Asphalt, Pattern::Paving,
                           Pattern::RoofTiles, Pattern::Fabric,  Pattern::Grass};
    for (const Pattern p : all) {
        SCOPED_TRACE(static_cast<int>(p));
        const engine::TexturePtr map = surfaceMap(p);
        ASSERT_TRUE(map);
        EXPECT_EQ(map, surfaceMap(p)) << "painted once and shared";
        EXPECT_TRUE(map->repeat);
        EXPECT_TRUE(map->smooth) << "filtered through its mipmaps";
        // Power-of-two sides: mipmapped and repeated on every GL the game runs on.
        EXPECT_EQ(map->width() & (map->width() - 1), 0);
        EXPECT_EQ(map->height() & (map->height() - 1), 0);
        const MapStats s = measure(*map);
        EXPECT_NEAR(s.meanScale, 1.0, 0.25) << "the surface shifts its material's colour";
        EXPECT_GT(s.detail, 0.3) << "nothing to see";
        // Across the wrap no larger a step than the largest inside (a joint, the edge
        // of a course of tiles).
        EXPECT_LE(s.seamX, s.largestX * 1.05 + 1) << "a seam where the map repeats sideways";
        EXPECT_LE(s.seamY, s.largestY * 1.05 + 1) << "a seam where the map repeats upwards";
        EXPECT_GT(s.heightRange, 10) << "no relief";
    }
    EXPECT_FALSE(surfaceMap(Pattern::None));
}

TEST(TownSurfaces, APatternSitsOnItsOwnMaterialAndOnlyThere) {
    testing_support::EngineFixture f;
    TownMaterials mats;
    const engine::Color c = engine::Color::rgb8(200, 120, 90);
    const auto plain = mats.get(Surface::Matte, c);
    const auto brick = mats.get(Surface::Matte, c, Pattern::Brick);
    EXPECT_NE(plain, brick) << "a patterned wall would pattern every plain one of its colour";
    EXPECT_EQ(brick, mats.get(Surface::Matte, c, Pattern::Brick));
    EXPECT_FALSE(plain->getTexture("_DetailTex"));
    EXPECT_EQ(brick->getTexture("_DetailTex"), surfaceMap(Pattern::Brick));
    EXPECT_GT(brick->getFloat("_DetailScale", 0), 0.0f);
    // Interiors are lit by the daylight they bounce, not by a glow of their own that
    // would show through the windows at night.
    const auto inside = mats.get(Surface::Interior, c);
    EXPECT_GT(inside->getFloat("_Bounce", 0), 0.0f);
    EXPECT_FALSE(inside->isKeywordEnabled("_EMISSION"));
}

} // namespace
