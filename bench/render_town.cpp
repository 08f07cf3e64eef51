/*
 * Fills a scene with a fixed street in one pass, so that the same argument gives the same objects,
 * positions and colours on each run. Global render settings come first, then sun and camera,
 * ground, houses, street furniture, the shop, its stocked shelves, signs and a rain emitter. A
 * small builder wraps the scene, creates most renderers and all texts, and keeps the tally that is
 * handed back at the end. Meshes and many materials are shared by pointer between objects, so
 * editing a shared material changes everything that uses it.
 */
#include "render_town.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"

using namespace engine;

namespace bench {

namespace {

// Makes a new material on each call, even for equal arguments. Callers that want objects to share
// one must keep the returned pointer and pass it on, as the doors and windows do.
MaterialPtr mat(Color c, float gloss = 0.15f, const char* shader = "Standard") {
    auto m = std::make_shared<Material>(shader, c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

/// A gable roof: a prism with its ridge along x, base 1 x 1 at y = 0, ridge at y = 1.
MeshPtr roofMesh() {
    // Built by the lambda on the first call only; every roof then shares this one mesh.
    static MeshPtr mesh = [] {
        const Vec3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
        const Vec3 r0{-0.5f, 1, 0}, r1{0.5f, 1, 0};
        // Two triangles for each slope, one for each gable end and two for the base. Their vertex
        // order here is free, because the loop below turns each one the right way.
        const Vec3 tris[][3] = {{a, b, r1}, {a, r1, r0}, {c, d, r0}, {c, r0, r1},
                                {a, r0, d}, {b, c, r1},  {a, d, c},  {a, c, b}};
        std::vector<Vec3> v;
        std::vector<std::uint32_t> idx;
        // A point inside the prism. As the shape is convex, the direction from here to a face's
        // middle tells which side of that face is outside.
        const Vec3 centre{0, 0.35f, 0};
        for (const auto& t : tris) {
            // For {a, b, r1} the cross product is (0, -0.5, 1) and the face's middle lies at about
            // (0.17, -0.02, -0.33) from the centre. The dot product is about -0.33, so the last
            // two corners swap.
            Vec3 p0 = t[0], p1 = t[1], p2 = t[2];
            // Wind every face outwards (clockwise seen from outside).
            if (dot(cross(p1 - p0, p2 - p0), (p0 + p1 + p2) / 3.0f - centre) < 0) std::swap(p1, p2);
            // Each triangle gets three vertices of its own, 24 in all. No slope shares a vertex
            // with a gable end, so the edges can be shaded hard.
            for (Vec3 p : {p0, p1, p2}) {
                idx.push_back(static_cast<std::uint32_t>(v.size()));
                v.push_back(p);
            }
        }
        auto m = std::make_shared<Mesh>(std::move(v), std::vector<Vec3>{}, std::vector<Vec2>{},
                                        std::move(idx));
        m->name = "Roof";
        return m;
    }();
    return mesh;
}

// Holds the scene by reference, so it must not outlive it.
struct Builder {
    Scene& s;
    TownCounts counts;

    // Counts the object under otherRenderers and returns its renderer, so that the caller can
    // still adjust it, for example to switch shadows off. Position, angles and scale are relative
    // to the parent if one is given.
    MeshRenderer& add(const std::string& name, MeshPtr mesh, MaterialPtr m, Vec3 pos, Vec3 scale,
                      Vec3 euler = {}, Transform* parent = nullptr) {
        GameObject& go = s.createObject(name, parent);
        go.transform().setLocalPosition(pos);
        go.transform().setLocalEulerAngles(euler);
        go.transform().setLocalScale(scale);
        ++counts.otherRenderers;
        return go.addComponent<MeshRenderer>(std::move(mesh), std::move(m));
    }
    TextMesh& text(const std::string& name, const std::string& words, Vec3 pos, float yaw,
                   float size, Color c) {
        GameObject& go = s.createObject(name);
        go.transform().setPosition(pos);
        go.transform().setEulerAngles({0, yaw, 0});
        auto& t = go.addComponent<TextMesh>(words, size);
        t.color = c;
        ++counts.texts;
        return t;
    }
};

} // namespace

// The shelves hold 10 x 4 x 2 x 25 = 2,000 packs. A larger request stops there and a request of
// zero or less leaves the shelves empty but standing, so read the number placed from the result
// and not from the argument.
TownCounts buildRenderTown(Scene& scene, int products) {
    Builder b{scene, {}};

    // Look: a warm late afternoon with soft haze.
    RenderSettings::reset();
    // These settings are global and not part of the scene. The reset has to come before them, both
    // to drop what an earlier scene set and because it would otherwise undo these values.
    RenderSettings::setAmbientSkyColor(Color(0.55f, 0.66f, 0.84f));
    RenderSettings::setAmbientEquatorColor(Color(0.66f, 0.60f, 0.52f));
    RenderSettings::setAmbientGroundColor(Color(0.36f, 0.32f, 0.26f));
    RenderSettings::setAmbientIntensity(0.9f);
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(Color(0.80f, 0.84f, 0.88f));
    RenderSettings::setFogDensity(0.011f);
    RenderSettings::skybox()->setFloat("_CloudCover", 0.5f);

    GameObject& sunGo = scene.createObject("Sun");
    sunGo.transform().setEulerAngles({38, -35, 0});
    sunGo.addComponent<Light>(Light::Type::Directional, Color(1.0f, 0.88f, 0.72f), 1.5f);

    GameObject& camGo = scene.createObject("Main Camera");
    camGo.setTag("MainCamera");
    camGo.transform().setPosition({-5.5f, 1.7f, -4.2f});
    camGo.transform().lookAt({0.5f, 1.2f, 11.0f});
    Camera& cam = camGo.addComponent<Camera>();
    cam.fieldOfView = 62;
    cam.farClipPlane = 260;

    // Ground, street, pavements.
    const MeshPtr box = Mesh::box();
    // Flat ground receives shadows but never casts any.
    b.add("Grass", Mesh::plane(), mat(Color::rgb8(112, 152, 84), 0.05f), {0, 0, 0}, {24, 1, 24})
        .castShadows = false;
    // The ground layers are stacked so that their tops never coincide: grass at 0, street at 0.02,
    // lane marks at 0.03, pavements at 0.14. Equal heights would flicker. In z the street ends at
    // 4, where the pavements begin.
    b.add("Street", box, mat(Color::rgb8(72, 74, 80), 0.1f), {0, 0.01f, 0}, {140, 0.02f, 8})
        .castShadows = false;
    for (float z : {-5.5f, 5.5f})
        b.add("Pavement", box, mat(Color::rgb8(178, 170, 158), 0.1f), {0, 0.07f, z},
              {140, 0.14f, 3})
            .castShadows = false;
    auto stripe = mat(Color::rgb8(236, 232, 218), 0.1f);
    for (int i = -12; i <= 12; ++i)
        b.add("Lane mark", box, stripe, {static_cast<float>(i) * 5.0f, 0.025f, 0},
              {2.2f, 0.01f, 0.18f})
            .castShadows = false;

    // Houses on both sides, in a warm palette.
    const Color walls[] = {Color::rgb8(232, 200, 160), Color::rgb8(214, 160, 130),
                           Color::rgb8(240, 226, 196), Color::rgb8(190, 205, 214),
                           Color::rgb8(226, 186, 120), Color::rgb8(204, 214, 176)};
    const Color roofs[] = {Color::rgb8(160, 72, 56), Color::rgb8(96, 88, 96),
                           Color::rgb8(178, 96, 60)};
    auto window = mat(Color::rgb8(60, 78, 96), 0.85f);
    window->enableKeyword("_EMISSION");
    window->setColor("_EmissionColor", Color(0.06f, 0.05f, 0.03f));
    auto door = mat(Color::rgb8(110, 70, 44), 0.3f);
    // Numbers the lots, not the houses: it also advances when a lot is skipped for the shop.
    // Colours and sizes thus depend on the lot alone. With 8 lots a side and 2 skipped, 14 houses
    // are built.
    int h = 0;
    for (float side : {-1.0f, 1.0f})
        for (float x = -42; x <= 42; x += 12, ++h) {
            if (side > 0 && std::fabs(x) < 13) continue; // the shop stands here
            // Widths run from 8 to 10, which leaves a gap between neighbours on lots 12 apart.
            // Heights alternate between 4.5 and 6.
            const float w = 8.0f + static_cast<float>(h % 3), depth = 7.0f,
                        height = 4.5f + static_cast<float>(h % 2) * 1.5f;
            const float z = side * (8.0f + depth * 0.5f);
            // Wall and roof materials are made anew for each house, even where the colours repeat.
            auto wall = mat(walls[h % 6], 0.08f);
            b.add("House", box, wall, {x, height * 0.5f, z}, {w, height, depth});
            // The roof mesh has its base at y = 0, so it sits at the wall's full height, whereas
            // boxes are placed by their middle.
            b.add("Roof", roofMesh(), mat(roofs[h % 3], 0.2f), {x, height, z},
                  {w + 0.6f, 2.4f, depth + 0.8f});
            // The plane for doors and windows, 0.02 outside the wall on the street side. On the
            // positive side z is 11.5 and the wall's face is at 8, which gives 7.98; the other
            // side mirrors it to -7.98.
            const float front = z - side * (depth * 0.5f + 0.02f);
            b.add("Door", box, door, {x - w * 0.25f, 1.05f, front}, {1.0f, 2.1f, 0.06f});
            for (float wx : {x + w * 0.15f, x + w * 0.35f})
                b.add("Window", box, window, {wx, 1.9f, front}, {1.1f, 1.2f, 0.05f});
            b.add("Window", box, window, {x - w * 0.25f, height - 1.1f, front},
                  {1.0f, 1.0f, 0.05f});
            b.add("Window", box, window, {x + w * 0.25f, height - 1.1f, front},
                  {1.0f, 1.0f, 0.05f});
        }

    // Trees along the pavements.
    auto bark = mat(Color::rgb8(104, 78, 56), 0.05f);
    const Color leaves[] = {Color::rgb8(84, 136, 60), Color::rgb8(104, 150, 66),
                            Color::rgb8(70, 120, 64)};
    for (int i = 0; i < 16; ++i) {
        // Even trees stand on the near side, odd ones on the far side and shifted by 1.3. Both
        // rows fall on the strip between pavement and houses. Trees 7 and 9, at x = -1.7 and 10.3,
        // are skipped to keep the shop's front clear.
        const float x = -45.0f + static_cast<float>(i) * 6.0f + (i % 2) * 1.3f;
        const float z = (i % 2 == 0 ? -7.6f : 7.3f);
        if (z > 0 && std::fabs(x) < 12) continue;
        b.add("Trunk", Mesh::cylinder(), bark, {x, 1.2f, z}, {0.28f, 1.2f, 0.28f});
        const float r = 2.2f + static_cast<float>(i % 3) * 0.4f;
        b.add("Crown", Mesh::sphere(), mat(leaves[i % 3], 0.05f), {x, 2.9f + r * 0.35f, z},
              {r, r * 0.9f, r});
    }

    // Street lamps: warm glow and a point light each.
    auto pole = mat(Color::rgb8(52, 56, 60), 0.5f);
    // Also used for the shop's ceiling lamps, so a change here alters both.
    auto glow = mat(Color::rgb8(255, 226, 170), 0.2f);
    glow->enableKeyword("_EMISSION");
    glow->setColor("_EmissionColor", Color(1.0f, 0.78f, 0.45f));
    for (int i = 0; i < 10; ++i) {
        const float x = -36.0f + static_cast<float>(i) * 8.0f;
        const float z = i % 2 == 0 ? -4.6f : 4.6f;
        b.add("Lamp post", Mesh::cylinder(), pole, {x, 1.7f, z}, {0.12f, 1.7f, 0.12f});
        b.add("Lamp head", Mesh::sphere(), glow, {x, 3.55f, z}, {0.42f, 0.42f, 0.42f});
        // The light is an object of its own beside the post and head. Those two count as
        // renderers; the light counts as a lamp.
        GameObject& l = scene.createObject("Lamp light");
        l.transform().setPosition({x, 3.4f, z});
        auto& light = l.addComponent<Light>(Light::Type::Point, Color(1.0f, 0.8f, 0.55f), 0.7f);
        light.range = 7;
        ++b.counts.lamps;
    }

    // Benches and a pond with ducks' reeds.
    auto wood = mat(Color::rgb8(150, 104, 66), 0.2f);
    for (float x : {-20.0f, -14.0f, 16.0f, 22.0f}) {
        b.add("Bench seat", box, wood, {x, 0.48f, -6.3f}, {1.8f, 0.08f, 0.5f});
        b.add("Bench back", box, wood, {x, 0.8f, -6.55f}, {1.8f, 0.45f, 0.06f});
        b.add("Bench leg", box, pole, {x, 0.22f, -6.3f}, {1.6f, 0.44f, 0.4f});
    }
    auto water = std::make_shared<Material>("Water", Color(0.30f, 0.50f, 0.62f, 0.78f));
    water->setFloat("_Glossiness", 0.9f);
    // The rim is a wider disc set slightly lower, so it shows as a border around the water.
    b.add("Pond", Mesh::cylinder(), water, {-14, 0.06f, -16}, {9, 0.02f, 6});
    b.add("Pond rim", Mesh::cylinder(), mat(Color::rgb8(150, 140, 128)), {-14, 0.04f, -16},
          {9.6f, 0.03f, 6.6f});
    auto fence = mat(Color::rgb8(240, 236, 226), 0.2f);
    for (int i = 0; i < 24; ++i)
        b.add("Fence post", box, fence, {-44.0f + static_cast<float>(i) * 1.2f, 0.45f, -9.5f},
              {0.1f, 0.9f, 0.1f});
    // The posts run from x = -44 to -16.4. The rail is centred between them and reaches 0.2 past
    // each end, so it must be worked out again if their number or spacing changes.
    b.add("Fence rail", box, fence, {-30.2f, 0.7f, -9.5f}, {28.0f, 0.08f, 0.05f});

    // The shop: floor, side and back walls, slim pillars and an awning over the open
    // front, a counter with a register, and shelves full of products.
    auto shopWall = mat(Color::rgb8(246, 238, 222), 0.1f);
    auto trim = mat(Color::rgb8(46, 96, 78), 0.4f);
    b.add("Shop floor", box, mat(Color::rgb8(196, 176, 150), 0.35f), {0, 0.08f, 14},
          {18, 0.16f, 12})
        .castShadows = false;
    b.add("Shop back wall", box, shopWall, {0, 2.25f, 20.1f}, {18.4f, 4.5f, 0.3f});
    for (float x : {-9.1f, 9.1f})
        b.add("Shop side wall", box, shopWall, {x, 2.25f, 14}, {0.3f, 4.5f, 12.4f});
    // The roof's underside is at 4.45 and the walls end at 4.5, so they overlap and leave no slit
    // of light.
    b.add("Shop roof", box, mat(Color::rgb8(90, 84, 80), 0.2f), {0, 4.6f, 14}, {19, 0.3f, 12.8f});
    for (float x : {-9.0f, -3.0f, 3.0f, 9.0f})
        b.add("Pillar", box, trim, {x, 2.2f, 8.05f}, {0.35f, 4.4f, 0.35f});
    b.add("Fascia", box, trim, {0, 4.05f, 8.0f}, {18.6f, 0.8f, 0.4f});
    auto awningA = mat(Color::rgb8(204, 64, 56), 0.2f),
         awningB = mat(Color::rgb8(246, 240, 228), 0.2f);
    // Twelve strips of 1.5 cover the floor's width of 18 exactly, from -9 to 9, in alternating
    // colours.
    for (int i = 0; i < 12; ++i)
        b.add("Awning", box, i % 2 ? awningA : awningB,
              {-8.25f + static_cast<float>(i) * 1.5f, 3.55f, 7.2f}, {1.5f, 0.05f, 1.8f},
              {-18, 0, 0});
    b.add("Counter", box, mat(Color::rgb8(120, 82, 56), 0.35f), {6.5f, 0.55f, 10},
          {3.2f, 1.0f, 0.9f});
    b.add("Register", box, mat(Color::rgb8(40, 44, 50), 0.6f), {6.0f, 1.2f, 10},
          {0.5f, 0.3f, 0.4f});
    auto& display = b.add("Register display", box, mat(Color::rgb8(20, 30, 24), 0.8f),
                          {6.0f, 1.5f, 9.95f}, {0.45f, 0.2f, 0.04f});
    // This material was made for the display alone, so making it glow affects nothing else.
    display.sharedMaterial()->enableKeyword("_EMISSION");
    display.sharedMaterial()->setColor("_EmissionColor", Color(0.05f, 0.25f, 0.1f));
    for (float x : {-6.0f, 0.0f, 6.0f}) {
        GameObject& l = scene.createObject("Shop light");
        l.transform().setPosition({x, 4.0f, 14});
        l.addComponent<Light>(Light::Type::Point, Color(1.0f, 0.93f, 0.82f), 1.1f).range = 9;
        ++b.counts.lamps;
        b.add("Ceiling lamp", box, glow, {x, 4.4f, 14}, {1.4f, 0.06f, 0.5f});
    }

    // Shelves: 10 units of 4 levels; the products fill them front to back.
    auto shelfMat = mat(Color::rgb8(214, 206, 194), 0.3f);
    const Color productColours[] = {Color::rgb8(214, 60, 52),  Color::rgb8(244, 196, 64),
                                    Color::rgb8(72, 140, 210), Color::rgb8(90, 176, 96),
                                    Color::rgb8(236, 130, 54), Color::rgb8(170, 96, 170)};
    std::vector<MaterialPtr> productMats;
    for (Color c : productColours)
        productMats.push_back(mat(c, 0.45f));
    const int shelves = 10, levels = 4, perRow = 25, rows = 2;
    // Each pack gets 5.6 / 25 = 0.224 of the shelf's length.
    const float unitLen = 5.6f, pitch = unitLen / perRow;
    int placed = 0;
    for (int u = 0; u < shelves; ++u) {
        // Units stand in two columns and five rows, and the integer division u / 2 picks the row.
        // Unit 7 goes to the right column at z = 11.8 + 3 * 1.7 = 16.9.
        const float cx = u % 2 == 0 ? -4.2f : 2.2f;
        const float cz = 11.8f + static_cast<float>(u / 2) * 1.7f;
        b.add("Shelf back", box, shelfMat, {cx, 1.1f, cz + 0.32f}, {unitLen + 0.2f, 2.0f, 0.04f});
        for (float sx : {cx - unitLen * 0.5f - 0.08f, cx + unitLen * 0.5f + 0.08f})
            b.add("Shelf side", box, shelfMat, {sx, 1.1f, cz}, {0.04f, 2.0f, 0.7f});
        for (int lv = 0; lv < levels; ++lv) {
            const float y = 0.3f + static_cast<float>(lv) * 0.5f;
            b.add("Shelf board", box, shelfMat, {cx, y, cz}, {unitLen, 0.04f, 0.66f});
            // The limit is tested only in the inner loop, so once the packs run out the remaining
            // shelves are still built, empty. With 60 products the lowest board of the first unit
            // takes 50 and the next one 10.
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < perRow && placed < products; ++i, ++placed) {
                    // Changes every five packs, so that a row shows blocks of one colour. For unit
                    // 2, level 1, pack 12 it is (6 + 1 + 2) % 6 = 3. The result indexes both the
                    // colours and the materials, which must keep the same order and length.
                    const int kind = (u * 3 + lv + i / 5) % 6;
                    GameObject& go = scene.createObject("Product");
                    // The half step centres each pack in its slot. The board's top is at y + 0.02
                    // and a pack is 0.24 high, so a middle at y + 0.14 rests it exactly on the
                    // board.
                    go.transform().setPosition(
                        {cx - unitLen * 0.5f + pitch * (static_cast<float>(i) + 0.5f), y + 0.14f,
                         cz - 0.15f + static_cast<float>(r) * 0.3f});
                    go.transform().setLocalScale({pitch * 0.82f, 0.24f, 0.24f});
                    // Packs bypass the builder so that they count as products and not as other
                    // renderers. Packs 3, 10, 17 and 24 of a full row are tinted through the
                    // renderer's own material(); setting the colour on the shared entry would tint
                    // every pack of that kind.
                    auto& mr = go.addComponent<MeshRenderer>(
                        box, productMats[static_cast<std::size_t>(kind)]);
                    // Some packs are faded or special offers: instanced colours, same batch.
                    if (i % 7 == 3)
                        mr.material()->setColor(lerp(productColours[kind], Color::white(), 0.35f));
                    ++b.counts.products;
                }
        }
        // One tag for each unit, just in front of the boards. The cents run from 19 to 89, so they
        // have two digits without padding: unit 9 gives 1 + 1 and 19 + 10, which is €2.29.
        b.text("Price tag",
               "€" + std::to_string(1 + u % 4) + "." + std::to_string(19 + u * 10 % 80),
               {cx, 0.2f, cz - 0.36f}, 0, 0.09f, Color::rgb8(30, 30, 30));
    }
    // Each text floats a little in front of its surface so that it is not buried: the fascia's
    // face is at z = 7.8, this sign at 7.78.
    b.text("Shop sign", "CORNER MARKET", {0, 4.05f, 7.78f}, 0, 0.55f, Color::rgb8(250, 244, 226));
    b.text("Register text", "12.49", {6.0f, 1.5f, 9.92f}, 0, 0.12f, Color::rgb8(120, 255, 150));
    b.text("House sign", "Bakery", {-30.0f, 3.3f, 7.9f}, 0, 0.45f, Color::rgb8(120, 60, 40));

    // Rain ready to start (stopped: the afternoon is dry).
    GameObject& rain = scene.createObject("Rain");
    rain.transform().setPosition({0, 12, 4});
    rain.addComponent<ParticleSystem>();
    // Sun, camera and rain appear in none of the counts; the lamps are the 10 street lights and
    // the 3 in the shop.
    return b.counts;
}

} // namespace bench
