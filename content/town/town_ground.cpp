// The ground the town stands on: grass, asphalt, raised pavements with kerbs, road
// markings, the square's paving and the alley; a hedge closes the town and low hills
// beyond it fill the horizon.
#include <array>
#include <cmath>

#include "content/town/town_parts.h"
#include "content/town/town_plan.h"
#include "engine/render/mesh_renderer.h"

namespace Vellmora::town {

using engine::Vec3;

namespace {

// One bit per side, so a plan can ask for several kerbs with |; kSouth | kEast is 2 | 4 = 6.
enum Edge : unsigned { kNorth = 1, kSouth = 2, kEast = 4, kWest = 8 };

/// A pavement between (x0, z0) and (x1, z1) with a kerb along each edge in `kerbs`.
struct PavementPlan {
    // The outer bounds with the kerbs included, which is why a kerb narrows the slab instead of
    // widening the pavement.
    float x0, x1, z0, z1;
    unsigned kerbs;
};

/// Flat or far things cast no shadow worth its cost.
void flat(engine::GameObject& go) {
    // An object without a MeshRenderer is left as it is.
    if (auto* r = go.getComponent<engine::MeshRenderer>()) r->castShadows = false;
}

// Builds the kerbs first, moving x0, x1, z0 and z1 inwards as it goes, then fills what remains
// with the slab. The first plan below, x -64 to -33.5 and z 4 to 7.5 with south and east kerbs,
// ends with a slab from x -64 to -33.75 and z 4.25 to 7.5.
void pavement(Blocks& b, engine::Transform* parent, const PavementPlan& p, engine::MaterialPtr slab,
              engine::MaterialPtr kerb) {
    const float k = kKerbWidth, bottom = -0.05f;
    float x0 = p.x0, x1 = p.x1, z0 = p.z0, z1 = p.z1;
    // The kerbs take their strips off the slab.
    if (p.kerbs & kSouth) {
        b.span(parent, "Kerb", {p.x0, bottom, p.z0}, {p.x1, kKerbTop, p.z0 + k}, kerb, Body::Floor);
        z0 += k;
    }
    if (p.kerbs & kNorth) {
        b.span(parent, "Kerb", {p.x0, bottom, p.z1 - k}, {p.x1, kKerbTop, p.z1}, kerb, Body::Floor);
        z1 -= k;
    }
    // The side kerbs use the already trimmed z0 and z1, so they butt against the south and north
    // kerbs. Handled before those two, they would overlap them at the corners.
    if (p.kerbs & kWest) {
        b.span(parent, "Kerb", {p.x0, bottom, z0}, {p.x0 + k, kKerbTop, z1}, kerb, Body::Floor);
        x0 += k;
    }
    if (p.kerbs & kEast) {
        b.span(parent, "Kerb", {p.x1 - k, bottom, z0}, {p.x1, kKerbTop, z1}, kerb, Body::Floor);
        x1 -= k;
    }
    b.span(parent, "Pavement", {x0, bottom, z0}, {x1, kPavementTop, z1}, slab, Body::Floor);
}

// The y of center and size is ignored: the paint is 0.008 thick and centred 0.004 above the
// asphalt, so its underside rests on the road.
void marking(Blocks& b, engine::Transform* parent, Vec3 center, Vec3 size,
             engine::MaterialPtr paint) {
    flat(b.box(parent, "Road marking", {center.x, kAsphaltTop + 0.004f, center.z},
               {size.x, 0.008f, size.z}, paint, Body::Visual));
}

/// Stripes across a road: `alongX` when the road runs east-west.
void zebra(Blocks& b, engine::Transform* parent, float at, const Strip& road, bool alongX,
           engine::MaterialPtr paint) {
    // `at` fixes the place along the road while c steps over its width. Main Street runs from z -4
    // to 4, so stripes lie at -3.25, -2.25 and so on to 2.75; 3.75 fails the 3.6 limit.
    const float from = alongX ? road.minZ : road.minX, to = alongX ? road.maxZ : road.maxX;
    for (float c = from + 0.75f; c < to - 0.4f; c += 1.0f)
        marking(b, parent, alongX ? Vec3{at, 0, c} : Vec3{c, 0, at},
                alongX ? Vec3{2.6f, 0, 0.5f} : Vec3{0.5f, 0, 2.6f}, paint);
}

void roads(Blocks& b, engine::Transform* parent) {
    const auto asphalt = b.mat(Surface::Matte, palette::asphalt, Pattern::Asphalt);
    const auto paint = b.mat(Surface::Matte, palette::white);
    const Strip& m = kMainStreet;
    const Strip& l = kMarketLane;
    b.span(parent, "Main Street", {m.minX, -0.08f, m.minZ}, {m.maxX, kAsphaltTop, m.maxZ}, asphalt,
           Body::Floor);
    // The lane is laid in two pieces, z 4 to 64 and -64 to -4, because Main Street already covers
    // the junction. A single strip would put two asphalt tops at the same height there and make
    // them flicker.
    b.span(parent, "Market Lane", {l.minX, -0.08f, m.maxZ}, {l.maxX, kAsphaltTop, l.maxZ}, asphalt,
           Body::Floor);
    b.span(parent, "Market Lane", {l.minX, -0.08f, l.minZ}, {l.maxX, kAsphaltTop, m.minZ}, asphalt,
           Body::Floor);

    // Dashed centre lines, broken at the crossing; solid edge lines on Main Street.
    const float laneX = (l.minX + l.maxX) * 0.5f;
    // Dashes are 3 long with gaps of 3. Starting from x -62, those centred at -32 and -26 fall
    // within 6 of the lane's middle at -30 and are skipped.
    for (float x = m.minX + 2; x < m.maxX - 1; x += 6)
        if (std::fabs(x - laneX) > 6) marking(b, parent, {x, 0, 0}, {3, 0, 0.14f}, paint);
    // Both this test and the dashes above take Main Street's middle to be z = 0 rather than
    // reading it from the strip, so moving the street means changing them too.
    for (float z = l.minZ + 2; z < l.maxZ - 1; z += 6)
        if (std::fabs(z) > 6) marking(b, parent, {laneX, 0, z}, {0.14f, 0, 3}, paint);
    for (float z : {m.minZ + 0.45f, m.maxZ - 0.45f}) {
        // The edge lines stop one unit short of the lane on either side, at x -34.5 and -25.5.
        // Each piece is placed by its midpoint and length: the western one is centred at -49.25
        // and is 29.5 long.
        const float westEnd = l.minX - 1, eastStart = l.maxX + 1;
        marking(b, parent, {(m.minX + westEnd) * 0.5f, 0, z}, {westEnd - m.minX, 0, 0.12f}, paint);
        marking(b, parent, {(eastStart + m.maxX) * 0.5f, 0, z}, {m.maxX - eastStart, 0, 0.12f},
                paint);
    }
    // Crossings: from the square, from the store to the wholesaler, over the lane.
    zebra(b, parent, -15, m, true, paint);
    // The crossing positions are plain numbers that must follow the plan by hand: 12.5 lies
    // between the middle of the store's front (12) and the wholesaler's (13).
    zebra(b, parent, 12.5f, m, true, paint);
    zebra(b, parent, -12, l, false, paint);
}

void pavements(Blocks& b, engine::Transform* parent) {
    const auto slab = b.mat(Surface::Matte, palette::pavement, Pattern::Paving);
    const auto kerb = b.mat(Surface::Matte, palette::kerb, Pattern::Plaster);
    const Strip& m = kMainStreet;
    const Strip& l = kMarketLane;
    const float mp = kMainPavementWidth, lp = kLanePavementWidth, edge = kTownHalf;
    // Main Street's four pavements own the corners at the junction and carry kerbs on both road
    // sides. The lane's four start beyond them, at z 7.5 and -7.5, so no two slabs overlap.
    // surfaceHeight in the plan describes the same bands and has to change with them.
    const std::array<PavementPlan, 8> plans = {{
        {-edge, l.minX, m.maxZ, m.maxZ + mp, kSouth | kEast},
        {l.maxX, edge, m.maxZ, m.maxZ + mp, kSouth | kWest},
        {-edge, l.minX, m.minZ - mp, m.minZ, kNorth | kEast},
        {l.maxX, edge, m.minZ - mp, m.minZ, kNorth | kWest},
        {l.minX - lp, l.minX, m.maxZ + mp, edge, kEast},
        {l.maxX, l.maxX + lp, m.maxZ + mp, edge, kWest},
        {l.minX - lp, l.minX, -edge, m.minZ - mp, kEast},
        {l.maxX, l.maxX + lp, -edge, m.minZ - mp, kWest},
    }};
    for (const PavementPlan& p : plans)
        pavement(b, parent, p, slab, kerb);
}

void squareAndAlley(Blocks& b, engine::Transform* parent) {
    const Strip& s = kSquare;
    const auto plaza = b.mat(Surface::Matte, palette::plaza, Pattern::Paving);
    const auto stone = b.mat(Surface::Matte, palette::stone, Pattern::Plaster);
    b.span(parent, "Square", {s.minX, -0.05f, s.minZ}, {s.maxX, kPavementTop, s.maxZ}, plaza,
           Body::Floor);
    // Bands of lighter stone cross the square through the fountain.
    const float cx = (s.minX + s.maxX) * 0.5f, cz = (s.minZ + s.maxZ) * 0.5f;
    // Each band stops half a unit short of the paving at both ends. Where the two cross, their
    // tops share one height, which doesn't show because both use the same stone.
    flat(b.box(parent, "Square band", {cx, kPavementTop + 0.003f, cz},
               {1.6f, 0.006f, s.maxZ - s.minZ - 1.0f}, stone, Body::Visual));
    flat(b.box(parent, "Square band", {cx, kPavementTop + 0.003f, cz},
               {s.maxX - s.minX - 1.0f, 0.006f, 1.6f}, stone, Body::Visual));
    // A low stone edge where the square meets the grass to the north.
    b.span(parent, "Square edge", {s.minX, -0.05f, s.maxZ}, {s.maxX, 0.3f, s.maxZ + 0.3f}, stone,
           Body::Floor);

    const Strip& a = kAlley;
    b.span(parent, "Alley", {a.minX, -0.05f, a.minZ}, {a.maxX, kPavementTop, a.maxZ},
           b.mat(Surface::Matte, palette::kerb, Pattern::Paving), Body::Floor);
    // Meets the alley along x = 18 at the same height, so the paving runs on without a step.
    const Strip& f = kForecourt;
    b.span(parent, "Forecourt", {f.minX, -0.05f, f.minZ}, {f.maxX, kPavementTop, f.maxZ},
           b.mat(Surface::Matte, palette::stone, Pattern::Paving), Body::Floor);
}

void edgeOfTown(Blocks& b, engine::Transform* parent) {
    const auto hedge = b.mat(Surface::Matte, palette::foliage, Pattern::Grass);
    const float e = kTownHalf, h = 1.8f;
    // The north and south hedges reach one unit further at each end to fill the corners, and the
    // other two fit between them. Their inner faces stand at kTownHalf, where the streets and
    // pavements end.
    b.span(parent, "Hedge", {-e - 1, 0, e}, {e + 1, h, e + 1}, hedge, Body::Solid);
    b.span(parent, "Hedge", {-e - 1, 0, -e - 1}, {e + 1, h, -e}, hedge, Body::Solid);
    b.span(parent, "Hedge", {e, 0, -e}, {e + 1, h, e}, hedge, Body::Solid);
    b.span(parent, "Hedge", {-e - 1, 0, -e}, {-e, h, e}, hedge, Body::Solid);

    // Fields to the horizon and a ring of wooded hills, softened by the haze.
    flat(b.shape(parent, "Fields", engine::Mesh::plane(), {0, -0.03f, 0}, {60, 1, 60},
                 b.mat(Surface::Matte, palette::grass, Pattern::Grass)));
    const engine::Color hills[] = {palette::moss, palette::foliage, palette::foliageLight};
    // The remainders vary the hills without random numbers, so the skyline is the same on every
    // run. For i = 1 the angle is about 25.7 degrees, r = 125 + 2 * 9 = 143, w = 70 + 12 = 82 and
    // hh = 10 + 2 * 5 = 20. With the centre at -2, such a hill rises to about 18.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * (360.0f / 14.0f) * engine::kDeg2Rad;
        const float r = 125.0f + static_cast<float>((i * 37) % 5) * 9.0f;
        const float w = 70.0f + static_cast<float>((i * 53) % 4) * 12.0f;
        const float hh = 10.0f + static_cast<float>((i * 29) % 3) * 5.0f;
        flat(b.sphere(parent, "Hill", {std::sin(a) * r, -2.0f, std::cos(a) * r},
                      {w, hh * 2, w * 0.8f}, b.mat(Surface::Matte, hills[i % 3])));
    }
}

} // namespace

// Everything hangs under one "Ground" group with no offset from the town's root, so the steps can
// use plan coordinates directly.
void buildGround(TownBuild& t) {
    Blocks& b = t.blocks;
    engine::GameObject& ground = b.group("Ground", t.root, {});
    engine::Transform* g = &ground.transform();
    // The grass runs 4 beyond kTownHalf, so it passes under the hedge, whose outer face is at 65.
    // Roads and paving start below its top and end above it, which leaves no gap at their sides.
    const float half = kTownHalf + 4;
    b.span(g, "Grass", {-half, -1.0f, -half}, {half, kGroundTop, half},
           b.mat(Surface::Matte, palette::grass, Pattern::Grass), Body::Floor);
    roads(b, g);
    pavements(b, g);
    squareAndAlley(b, g);
    edgeOfTown(b, g);
}

} // namespace Vellmora::town
