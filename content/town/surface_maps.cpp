/*
 * Paints tileable 256 by 256 detail maps for the town's materials and sets them on those
 * materials. One painter per pattern loops over the texels, mixes noise with the distance to the
 * nearest joint, and writes a colour scale and a height through a canvas that packs both into four
 * bytes. A table indexed by the pattern ties each painter to its size in metres, its way of being
 * laid and its bump strength. Asking for a map looks it up in a cache first and creates it from
 * that table on a miss, so materials with the same pattern share one texture.
 */
#include "content/town/surface_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/tile_noise.h"

namespace Vellmora::town {

namespace {

namespace tn = engine::tilenoise;

// Side of each map in texels. The painters loop over the `w` and `h` they are given but take their
// noise periods from this constant, so the size passed in surfaceMap has to stay the same as this
// one. Joint widths are in texels too: doubling it would halve them relative to the bricks.
constexpr int kSize = 256;

/// Writes detail texels: a colour scale (1 keeps the colour) and a height (0 to 1).
class Canvas {
public:
    // Keeps a reference to the caller's pixels, so a canvas must not outlive them; each painter
    // makes its own on the stack.
    Canvas(std::vector<std::uint8_t>& px, int w) : px_(px), w_(w) {}
    void put(int x, int y, float r, float g, float b, float height) {
        // Four bytes a texel, row by row. The index is widened before multiplying. Nothing checks
        // the range here: the painters' loops keep x and y inside the map.
        std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        // Colour is halved so that a scale of 1 lands mid-range and can also brighten: 1 is stored
        // as 128, and 2 or more saturates at 255. Height is stored unhalved.
        p[0] = byte(r * 0.5f);
        p[1] = byte(g * 0.5f);
        p[2] = byte(b * 0.5f);
        p[3] = byte(height);
    }
    void put(int x, int y, float scale, float height) { put(x, y, scale, scale, scale, height); }

private:
    // Clamps first, because tints pushed past the range by noise would otherwise wrap round when
    // narrowed to a byte; the added 0.5 rounds to nearest.
    static std::uint8_t byte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    std::vector<std::uint8_t>& px_;
    int w_;
};

/// Distance from (u, v) to the nearest edge of a w x h cell.
float edgeDistance(float u, float v, float w, float h) {
    // Expects a point inside the cell, in the same unit as its sides. In a 64 by 32 cell the point
    // (10, 5) gives 5, from the nearer horizontal edge.
    return std::min(std::min(u, w - u), std::min(v, h - v));
}

/// Grain of the given size in texels, wrapped at the map's edge.
float grain(int x, int y, int cell, int octaves, std::uint32_t seed) {
    // The period is counted in noise cells, not texels: with `cell` 8 the coordinates run from 0
    // to 32 across the map and the period is 32, so the right edge meets the left.
    const int period = kSize / cell;
    return tn::fbm(static_cast<float>(x) / cell, static_cast<float>(y) / cell, period, octaves,
                   seed);
}

/// Running-bond brick: eight courses of four bricks, light mortar set back.
void paintBrick(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    constexpr int kCourses = 8, kPerRow = 4;
    const float ch = static_cast<float>(h) / kCourses, bw = static_cast<float>(w) / kPerRow;
    // In texels from the edge of a brick's cell. Both neighbours add their share: offsets 62, 63,
    // 0, 1 and 2 fall below 2.6, which makes a joint five texels wide.
    constexpr float kMortar = 2.6f;
    for (int y = 0; y < h; ++y) {
        const int row = static_cast<int>(y / ch);
        const float offset = (row % 2) * bw * 0.5f;
        for (int x = 0; x < w; ++x) {
            // The wrap keeps a brick cut by the map's edge whole. In an odd row, shifted by 32, x
            // = 224 to 255 and x = 0 to 31 both fall in column 0, so the two halves get the same
            // hash and tint. The even number of courses lets the half-brick shift carry on when
            // the map repeats vertically.
            const float xx = std::fmod(static_cast<float>(x) + offset, static_cast<float>(w));
            const int col = static_cast<int>(xx / bw);
            const float d =
                edgeDistance(std::fmod(xx, bw), std::fmod(static_cast<float>(y), ch), bw, ch);
            const float g = grain(x, y, 8, 3, 11);
            if (d < kMortar) {
                c.put(x, y, 1.28f + (g - 0.5f) * 0.12f, 0.12f + g * 0.1f);
                continue;
            }
            const float id = tn::hash(col, row, kPerRow * kCourses, 5);
            // A second seed, so that a brick's hue varies independently of its brightness.
            // Positive values raise red and lower blue, which warms the brick; negative ones cool
            // it.
            const float hue = tn::hash(col, row, kPerRow * kCourses, 9) - 0.5f;
            const float tint = 0.84f + id * 0.26f + (g - 0.5f) * 0.16f;
            // Rises from 0 at the mortar to 1 at 5.1 texels from the edge, which rounds the
            // brick's rim in the height channel instead of leaving a sheer step.
            const float bevel = std::min(1.0f, (d - kMortar) / 2.5f);
            c.put(x, y, tint * (1.0f + hue * 0.08f), tint, tint * (1.0f - hue * 0.1f),
                  0.45f + 0.4f * bevel + g * 0.15f);
        }
    }
}

/// Plaster: a soft mottle over a fine sand grain.
void paintPlaster(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float mottle = grain(x, y, 48, 4, 21);
            // Halved coordinates make each sand cell two texels wide, hence the period of 128
            // cells. Sand counts for little in the colour but for half of the height, so it shows
            // mainly as relief.
            const float sand = tn::value(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f,
                                         kSize / 2, 23);
            c.put(x, y, 1.0f + (mottle - 0.5f) * 0.22f + (sand - 0.5f) * 0.08f,
                  mottle * 0.5f + sand * 0.5f);
        }
}

/// Boards: eight long planks with a grain along them, dark seams and a butt joint each.
void paintWood(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    constexpr int kPlanks = 8;
    const float ph = static_cast<float>(h) / kPlanks;
    for (int y = 0; y < h; ++y) {
        const int plank = static_cast<int>(y / ph);
        const float v = std::fmod(static_cast<float>(y), ph);
        // One butt joint per plank, at a position hashed from the plank's number so that the
        // joints don't line up.
        const float joint = tn::hash(plank, 0, kPlanks, 31) * static_cast<float>(w);
        for (int x = 0; x < w; ++x) {
            const float along = std::fabs(static_cast<float>(x) - joint);
            const bool afterJoint = static_cast<float>(x) > joint;
            const float tint =
                0.86f + 0.26f * tn::hash(plank * 2 + (afterJoint ? 1 : 0), 0, kPlanks * 2, 33);
            // Long streaks: stretched along the plank, tight across it.
            const float streak =
                tn::fbm(static_cast<float>(x) / 64.0f, static_cast<float>(y) / 4.0f, kSize / 64,
                        kSize / 4, 3, 37 + static_cast<std::uint32_t>(plank));
            const float knot = grain(x, y, 24, 2, 39);
            // The joint's distance is also measured round the map's edge: with the joint at 250,
            // texel 2 is 248 away directly but 8 away through the wrap. Without `w - along` a
            // joint near the edge would lose part of its dark line.
            const float seam = std::min(std::min(v, ph - v), std::min(along, w - along));
            if (seam < 1.5f) {
                c.put(x, y, 0.5f, 0.05f);
                continue;
            }
            const float s = tint * (0.88f + 0.24f * streak) * (0.96f + 0.08f * knot);
            c.put(x, y, s * 1.02f, s, s * 0.96f,
                  0.7f + 0.2f * streak + 0.1f * std::min(1.0f, seam / 3));
        }
    }
}

/// Square floor tiles, four by four, in a thin dark grout.
void paintTiles(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    constexpr int kTiles = 4;
    // Used for both axes, so the tiles are square and fill the map only because it is painted as
    // wide as it is high.
    const float tw = static_cast<float>(w) / kTiles;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = static_cast<int>(x / tw), ty = static_cast<int>(y / tw);
            const float d = edgeDistance(std::fmod(static_cast<float>(x), tw),
                                         std::fmod(static_cast<float>(y), tw), tw, tw);
            const float g = grain(x, y, 16, 3, 41);
            if (d < 2.0f) {
                c.put(x, y, 0.72f + g * 0.1f, 0.05f);
                continue;
            }
            const float tint = 0.95f + 0.1f * tn::hash(tx, ty, kTiles, 43) + (g - 0.5f) * 0.05f;
            // The height climbs over two texels from the grout, then stays level, giving the tile
            // a narrow bevel and a flat top.
            c.put(x, y, tint, 0.6f + 0.3f * std::min(1.0f, (d - 2.0f) / 2.0f) + g * 0.1f);
        }
}

/// Asphalt: a coarse speckle of grit over patches worn lighter and darker.
void paintAsphalt(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // One independent value per texel gives the grit; `fine` changes over two texels and
            // `patch` over 64, so the three layers cover separate scales.
            const float grit = tn::hash(x, y, kSize, 51);
            const float fine = tn::value(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f,
                                         kSize / 2, 53);
            const float patch = grain(x, y, 64, 3, 55);
            const float s =
                0.9f + (grit - 0.5f) * 0.22f + (fine - 0.5f) * 0.1f + (patch - 0.5f) * 0.22f;
            c.put(x, y, s, grit * 0.5f + fine * 0.5f);
        }
}

/// Paving slabs in running rows of four, with sunken joints.
void paintPaving(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    constexpr int kSlabs = 4;
    const float sw = static_cast<float>(w) / kSlabs;
    for (int y = 0; y < h; ++y) {
        const int row = static_cast<int>(y / sw);
        // Every second row shifts by half a slab (32 texels). As in the brick, the wrap below
        // keeps the slab at the map's edge in one column.
        const float offset = (row % 2) * sw * 0.5f;
        for (int x = 0; x < w; ++x) {
            const float xx = std::fmod(static_cast<float>(x) + offset, static_cast<float>(w));
            const int col = static_cast<int>(xx / sw);
            const float d =
                edgeDistance(std::fmod(xx, sw), std::fmod(static_cast<float>(y), sw), sw, sw);
            const float g = grain(x, y, 12, 3, 61);
            if (d < 2.2f) {
                c.put(x, y, 0.7f + g * 0.08f, 0.08f);
                continue;
            }
            const float tint = 0.9f + 0.18f * tn::hash(col, row, kSlabs, 63) + (g - 0.5f) * 0.1f;
            c.put(x, y, tint, 0.55f + 0.3f * std::min(1.0f, (d - 2.2f) / 3.0f) + g * 0.15f);
        }
    }
}

/// Roof tiles: courses of overlapping tiles, each lighter where it lies open and
/// darker where the course above overlaps it.
void paintRoofTiles(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    constexpr int kCourses = 8, kAcross = 8;
    const float ch = static_cast<float>(h) / kCourses, tw = static_cast<float>(w) / kAcross;
    for (int y = 0; y < h; ++y) {
        const int course = static_cast<int>(y / ch);
        const float v = std::fmod(static_cast<float>(y), ch) / ch;
        const float offset = (course % 2) * tw * 0.5f;
        for (int x = 0; x < w; ++x) {
            const float xx = std::fmod(static_cast<float>(x) + offset, static_cast<float>(w));
            const int tile = static_cast<int>(xx / tw);
            const float u = std::fmod(xx, tw) / tw;
            const float g = grain(x, y, 8, 2, 71);
            const float tint = 0.88f + 0.2f * tn::hash(tile, course, kAcross * kCourses, 73);
            // Rounded shoulders: each tile bulges across its width.
            const float bulge = std::sin(u * 3.14159f);
            // Brightest at the start of a course (v = 0) and darkest at its end. In the middle of
            // a tile it starts at about 1.10 and falls towards 0.72; near the sides the smaller
            // bulge weakens the light part.
            const float shade = 0.72f + 0.38f * std::pow(1.0f - v, 0.6f) * (0.7f + 0.3f * bulge);
            // Darkens and lowers three texels (offsets 31, 0 and 1) between neighbouring tiles.
            const float gap = std::min(u, 1.0f - u) * tw < 1.2f ? 0.7f : 1.0f;
            c.put(x, y, tint * shade * gap * (0.95f + 0.1f * g),
                  (1.0f - v * 0.7f) * (0.6f + 0.4f * bulge) * gap);
        }
    }
}

/// Awning canvas: a tight weave.
void paintFabric(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool warp = ((x / 2) + (y / 2)) % 2 == 0;
            const float thread = warp ? 0.5f + 0.5f * std::sin((y % 2 + 0.5f) * 1.57f)
                                      : 0.5f + 0.5f * std::sin((x % 2 + 0.5f) * 1.57f);
            // Cells of 64 texels, four across the map, so this varies slowly and reads as slack in
            // the cloth.
            const float fold = grain(x, y, 64, 2, 81);
            c.put(x, y, 0.95f + thread * 0.08f + (fold - 0.5f) * 0.1f, thread * 0.7f + fold * 0.3f);
        }
}

/// Lawn: blotches of greener and drier grass over fine blades.
void paintGrass(std::vector<std::uint8_t>& px, int w, int h) {
    Canvas c(px, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float blotch = grain(x, y, 64, 3, 91);
            const float dry = grain(x, y, 32, 2, 93);
            // Halving y gives two rows the same value, so each blade is one texel wide and two
            // tall.
            const float blade = tn::hash(x, y / 2, kSize, 95);
            const float s = 0.86f + (blotch - 0.5f) * 0.45f + (blade - 0.5f) * 0.3f;
            // Dryness above 0.5 turns the grass yellower: at 0.7 red is scaled by 1.06 and blue by
            // 0.96, while green stays put.
            c.put(x, y, s * (1.0f + (dry - 0.5f) * 0.3f), s, s * (1.0f - (dry - 0.5f) * 0.2f),
                  blade * 0.7f + blotch * 0.3f);
        }
}

// How one pattern is painted and laid. `repeatsPerMetre` sizes the whole map, not one brick: at
// 1.6 a map covers 0.625 m, so each of its eight courses is about 8 cm high.
struct Recipe {
    engine::Texture::Painter paint;
    float repeatsPerMetre;
    bool world; ///< laid by world position (stands still, joins its neighbours)
    float bump;
    const char* name;
};

const Recipe& recipe(Pattern p) {
    // Indexed by the enum's value, so the rows must keep the order of Pattern, and a new pattern
    // needs a row here and a larger size both here and in surfaceMap's cache. The first row only
    // fills the place of None and has no painter.
    static const std::array<Recipe, 10> recipes = {{
        {nullptr, 1, false, 0, ""},
        {paintBrick, 1.6f, true, 1.0f, "Brick"},
        {paintPlaster, 0.5f, true, 0.5f, "Plaster"},
        {paintWood, 0.6f, true, 0.8f, "Wood"},
        {paintTiles, 0.8f, true, 0.8f, "Tiles"},
        {paintAsphalt, 0.5f, true, 0.6f, "Asphalt"},
        {paintPaving, 0.6f, true, 1.0f, "Paving"},
        {paintRoofTiles, 0.6f, false, 1.2f, "RoofTiles"},
        {paintFabric, 3.0f, false, 0.4f, "Fabric"},
        {paintGrass, 0.35f, true, 0.6f, "Grass"},
    }};
    return recipes[static_cast<std::size_t>(p)];
}

} // namespace

engine::TexturePtr surfaceMap(Pattern pattern) {
    static std::array<engine::TexturePtr, 10> maps;
    if (pattern == Pattern::None) return nullptr;
    // A reference into the cache, so the assignment below stores the new map for later calls.
    // Since the map is shared, changing its settings affects every material that uses it.
    engine::TexturePtr& map = maps[static_cast<std::size_t>(pattern)];
    if (!map) {
        const Recipe& r = recipe(pattern);
        map = engine::Texture::painted(kSize, kSize, r.paint);
        map->repeat = true;
        map->smooth = true;
        map->name = std::string("Surface") + r.name;
    }
    return map;
}

void applyPattern(engine::Material& material, Pattern pattern) {
    // Leaves the material as it is; a pattern set earlier is not removed.
    if (pattern == Pattern::None) return;
    const Recipe& r = recipe(pattern);
    material.setTexture("_DetailTex", surfaceMap(pattern));
    material.setFloat("_DetailScale", r.repeatsPerMetre);
    material.setFloat("_DetailWorld", r.world ? 1.0f : 0.0f);
    material.setFloat("_DetailBump", r.bump);
}

} // namespace Vellmora::town
