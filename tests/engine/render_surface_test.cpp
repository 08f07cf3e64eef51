// Surfaces and light beyond the sun: noise that repeats without a seam, pictures
// painted on first use, ambient occluders (which ones a camera gets, and the shade
// they really draw), detail maps and the fill light that lights what the player faces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../support/engine_fixture.h"
#include "../support/render_scene.h"
#include "engine/math/mat4.h"
#include "engine/platform/platform_module.h"
#include "engine/render/ambient_occluder.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_light.h"
#include "engine/render/texture.h"
#include "engine/render/tile_noise.h"

using namespace engine;
using testing_support::addMainCamera;
using testing_support::addShape;

namespace {

// ---- noise ----

TEST(TileNoise, EveryKindWrapsAtItsPeriodAndStaysInRange) {
    // Each row pairs a noise with its period. The lambdas capture nothing, so they convert to
    // plain function pointers, and each fixes its own seed so that repeated calls can be compared.
    struct Case {
        const char* name;
        int period;
        float (*at)(float x, float y, int period);
    };
    const Case cases[] = {
        {"value", 4, [](float x, float y, int p) { return tilenoise::value(x, y, p, 11u); }},
        {"value", 7, [](float x, float y, int p) { return tilenoise::value(x, y, p, 12u); }},
        {"fbm", 8, [](float x, float y, int p) { return tilenoise::fbm(x, y, p, 4, 13u); }},
        {"voronoi", 6,
         [](float x, float y, int p) { return tilenoise::voronoi(x, y, p, 0.9f, 14u).nearest; }},
        {"voronoi id", 5,
         [](float x, float y, int p) { return tilenoise::voronoi(x, y, p, 0.9f, 15u).id; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float p = static_cast<float>(c.period);
        // Both loops start below zero and use steps that don't divide the lattice, so the samples
        // fall inside cells and cover negative coordinates, where a plain remainder would give a
        // wrong cell.
        for (float y = -2.3f; y < 3.0f; y += 0.37f)
            for (float x = -2.1f; x < 3.0f; x += 0.41f) {
                const float v = c.at(x, y, c.period);
                // The shift goes forwards in x and backwards in y, so wrapping is checked in both
                // directions. The values are only near each other because adding the period rounds
                // the coordinate.
                EXPECT_NEAR(v, c.at(x + p, y, c.period), 1e-4f) << x << "," << y;
                EXPECT_NEAR(v, c.at(x, y - p, c.period), 1e-4f) << x << "," << y;
                EXPECT_GE(v, 0.0f);
            }
    }
    // Value noise and its octaves stay below one; neighbouring lattice points differ.
    float lo = 1, hi = 0;
    // The samples run to about 69 in x and 116 in y, so with a period of 16 they cross the tile
    // more than four times one way and seven the other.
    for (int i = 0; i < 400; ++i) {
        const float v = tilenoise::fbm(i * 0.173f, i * 0.291f, 16, 5, 3u);
        EXPECT_LT(v, 1.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // A constant would pass every wrap and range check above, so the spread between lowest and
    // highest sample has to be tested as well.
    EXPECT_GT(hi - lo, 0.2f) << "flat noise";
}

TEST(TileNoise, StretchedNoiseWrapsOnEachAxisAtItsOwnPeriod) {
    for (float y = 0; y < 4; y += 0.53f)
        for (float x = 0; x < 4; x += 0.47f) {
            // The periods are 2 along x and 9 along y. Because they differ, swapping them inside
            // the noise would break at least one of the two shifts below.
            const float v = tilenoise::fbm(x, y, 2, 9, 3, 5u);
            EXPECT_NEAR(v, tilenoise::fbm(x + 2, y, 2, 9, 3, 5u), 1e-4f);
            EXPECT_NEAR(v, tilenoise::fbm(x, y + 9, 2, 9, 3, 5u), 1e-4f);
        }
}

// ---- painted pictures ----

TEST(PaintedTexture, IsPaintedOnceOnFirstReadAtItsOwnSize) {
    int calls = 0, seenW = 0, seenH = 0;
    auto t = Texture::painted(8, 4, [&](std::vector<std::uint8_t>& px, int w, int h) {
        ++calls, seenW = w, seenH = h;
        // Only the red byte of each pixel is written, which leaves the alpha byte at the value the
        // canvas had before painting. The check on byte 3 below relies on that.
        for (std::size_t i = 0; i < px.size(); i += 4)
            px[i] = 200;
    });
    EXPECT_EQ(calls, 0) << "painted before anyone needed it";
    EXPECT_EQ(t->width(), 8);
    // This is the first read, so the painter runs here: 8 x 4 pixels of four bytes give 128. The
    // later reads must reuse the result, which keeps the call count at one.
    ASSERT_EQ(t->pixels().size(), 8u * 4u * 4u);
    EXPECT_EQ(t->pixels()[0], 200);
    EXPECT_EQ(t->pixels()[3], 255) << "unpainted channels start opaque";
    t->pixels();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenW, 8);
    EXPECT_EQ(seenH, 4);

    // Pixels set before the first read win over the painter, which never runs.
    int late = 0;
    auto u = Texture::painted(2, 2, [&](std::vector<std::uint8_t>&, int, int) { ++late; });
    // Sixteen bytes are exactly 2 x 2 pixels of four bytes.
    u->setPixels(std::vector<std::uint8_t>(16, 7));
    EXPECT_EQ(u->pixels()[0], 7);
    EXPECT_EQ(late, 0);

    // A painter that shrinks its canvas still leaves a whole picture.
    auto v = Texture::painted(4, 4, [](std::vector<std::uint8_t>& px, int, int) { px.resize(3); });
    // The painter left three bytes, less than one pixel. The read still returns 64, so code that
    // indexes by width and height stays inside the buffer.
    EXPECT_EQ(v->pixels().size(), 4u * 4u * 4u);
}

// ---- exposure ----

TEST(RenderSettingsExposure, IsKeptInRangeAndRefusesWhatIsNotANumber) {
    // The steps build on each other: a value that isn't finite leaves the last good 1.5 in place,
    // while a finite one outside the range is clamped to 0.25 or 4. Infinity is therefore ignored,
    // not treated as a very large exposure.
    testing_support::EngineFixture f;
    EXPECT_FLOAT_EQ(RenderSettings::exposure(), 1.0f);
    RenderSettings::setExposure(1.5f);
    EXPECT_FLOAT_EQ(RenderSettings::exposure(), 1.5f);
    RenderSettings::setExposure(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(RenderSettings::exposure(), 1.5f);
    RenderSettings::setExposure(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(RenderSettings::exposure(), 1.5f);
    RenderSettings::setExposure(100.0f);
    EXPECT_FLOAT_EQ(RenderSettings::exposure(), 4.0f);
    RenderSettings::setExposure(-1.0f);
    EXPECT_FLOAT_EQ(RenderSettings::exposure(), 0.25f);
}

// ---- which occluders a camera gets ----

AmbientOccluder& addOccluder(Scene& s, const char* name, Vec3 at, AmbientOccluder::Shape shape) {
    // The box is one metre on each side around the object, so an occluder placed at z = 5 spans
    // 4.5 to 5.5. The tests recognise occluders by that near face. The returned reference lets the
    // caller change strength or switch it off before anything is picked.
    GameObject& go = s.createObject(name);
    go.transform().setPosition(at);
    return go.addComponent<AmbientOccluder>(shape, Vec3{1, 1, 1});
}

TEST(AmbientOccluders, TheCameraGetsTheNearestInViewUpToItsLimit) {
    // Three of the seven may be picked: Near, Middle and Far. Far is created first, so creation
    // order can't pass for distance order, and Off and No shade stand closer than Near, so they
    // would take the first place if they were let through.
    testing_support::EngineFixture f([](Scene& s) {
        addOccluder(s, "Far", {0, 0, 30}, AmbientOccluder::Shape::Block);
        addOccluder(s, "Near", {0, 0, 5}, AmbientOccluder::Shape::Block);
        addOccluder(s, "Middle", {1, 0, 12}, AmbientOccluder::Shape::Room).strength = 0.8f;
        addOccluder(s, "Behind", {0, 0, -6}, AmbientOccluder::Shape::Block);
        addOccluder(s, "Too far", {0, 0, 90}, AmbientOccluder::Shape::Block);
        addOccluder(s, "Off", {0, 0, 3}, AmbientOccluder::Shape::Block).setEnabled(false);
        addOccluder(s, "No shade", {0, 0, 4}, AmbientOccluder::Shape::Block).strength = 0;
    });
    Camera& cam = addMainCamera(f.scene(), {0, 0, 0}, {0, 0, 1});
    const Mat4 vp = cam.viewProjectionMatrix();
    OccluderSet set;
    pickOccluders(set, vp, {0, 0, 0}, 8);
    ASSERT_EQ(set.count, 3);
    EXPECT_FLOAT_EQ(set.min[0].z, 4.5f) << "nearest first";
    EXPECT_FLOAT_EQ(set.min[1].z, 11.5f);
    // The w of the minimum corner carries two facts: its size is the strength and its sign tells a
    // room from a block. Code that reads it must take the absolute value before using it as
    // strength.
    EXPECT_FLOAT_EQ(set.min[1].w, -0.8f) << "a room's strength is packed negative";
    EXPECT_FLOAT_EQ(set.min[2].z, 29.5f);
    EXPECT_GT(set.max[0].w, 0.0f) << "its reach";

    // The same set is filled again by each call. The count has to be rewritten each time, also for
    // a limit of 0, or entries of the previous pick would still be used.
    pickOccluders(set, vp, {0, 0, 0}, 1);
    ASSERT_EQ(set.count, 1);
    EXPECT_FLOAT_EQ(set.min[0].z, 4.5f);
    pickOccluders(set, vp, {0, 0, 0}, 0);
    EXPECT_EQ(set.count, 0);
    pickOccluders(set, vp, {0, 0, 0}, 1000);
    EXPECT_EQ(set.count, 3) << "a limit above what the shader holds is cut, not overrun";
}

TEST(AmbientOccluders, ATurnedObjectsBoxIsTheWorldBoxAroundIt) {
    testing_support::EngineFixture f;
    GameObject& go = f.scene().createObject("Shelf");
    go.transform().setPosition({2, 0, 0});
    go.transform().setEulerAngles({0, 90, 0});
    // The quarter turn about y swaps the box's x and z sizes. Around x = 2 the world box is then 1
    // wide (1.5 to 2.5) and 4 deep (-2 to 2), and the offset of 1 with height 2 puts it between y
    // = 0 and 2.
    auto& o = go.addComponent<AmbientOccluder>(AmbientOccluder::Shape::Block, Vec3{4, 2, 1},
                                               Vec3{0, 1, 0});
    Vec3 lo, hi;
    o.worldBox(lo, hi);
    EXPECT_NEAR(lo.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 2.5f, 1e-4f);
    EXPECT_NEAR(lo.z, -2.0f, 1e-4f);
    EXPECT_NEAR(hi.z, 2.0f, 1e-4f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hi.y, 2.0f, 1e-4f);
}

// ---- what is really drawn ----

double luminanceAt(Engine& e, Vec3 world) {
    // Measures the brightness of the last drawn frame around a world point, from 0 to 255, so
    // frames must have run first. It returns -1 when there is no camera, renderer or picture, or
    // when the whole patch lies off screen.
    Camera* cam = Camera::main();
    Renderer* r = e.service<Renderer>();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!cam || !r || !r->readPixels(px, w, h)) return -1;
    // Screen points and the rows from readPixels both count from the bottom left, so y is used as
    // a row without flipping.
    const Vec3 s = cam->worldToScreenPoint(world);
    // A 5x5 patch against the picture's dithering.
    double sum = 0;
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(s.x) + dx, y = static_cast<int>(s.y) + dy;
            // Pixels outside the picture are skipped and not counted, so a patch at the border
            // averages just the part that exists.
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // These are the Rec. 709 luminance weights. They add up to one, so the result keeps
            // the range of the bytes, which are used as stored, without undoing any gamma.
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            ++n;
        }
    return n ? sum / n : -1;
}

/// A floor seen from above in a room of 4 x 3 x 4 metres, lit by ambient light only
/// (what the occluders shade), with or without the room's occluder.
std::unique_ptr<testing_support::EngineFixture> roomFloor(bool occluder) {
    auto f = std::make_unique<testing_support::EngineFixture>([occluder](Scene& s) {
        addMainCamera(s, {0, 5, -2.5f}, {0, 0, 0.3f});
        RenderSettings::setAmbientMode(RenderSettings::AmbientMode::Flat);
        RenderSettings::setAmbientLight(Color(0.8f, 0.8f, 0.8f));
        // The slab is 0.1 thick with its centre at -0.05, so its top lies exactly at y = 0, the
        // height at which the tests sample it.
        addShape(s, "Floor", Mesh::box(),
                 std::make_shared<Material>("Standard", Color::rgb8(180, 180, 180)), {0, -0.05f, 0},
                 {4, 0.1f, 4});
        if (occluder) {
            // The room's box reaches from y = 0 to 3 and 2 m from the centre to each wall. With a
            // reach of 0.5, a point at z = 1.9 is 0.1 from a wall and gets its shade, while the
            // centre is far outside that wall's reach.
            GameObject& room = s.createObject("Room");
            auto& o = room.addComponent<AmbientOccluder>(AmbientOccluder::Shape::Room,
                                                         Vec3{4, 3, 4}, Vec3{0, 1.5f, 0});
            o.strength = 0.8f;
            o.reach = 0.5f;
        }
    });
    return f;
}

TEST(AmbientOccluders, ARoomShadesItsFloorAlongTheWallsAndNotInTheMiddle) {
    // One engine at a time: the renderer draws the current engine's scene.
    auto plain = roomFloor(false);
    ASSERT_TRUE(installOffscreenRenderer(*plain->eng, 320, 240));
    plain->frames(2);
    // The results are kept as plain numbers because this engine is destroyed before the shaded one
    // is built.
    const double plainEdge = luminanceAt(*plain->eng, {0, 0, 1.9f});
    const double plainMiddle = luminanceAt(*plain->eng, {0, 0, 0});
    plain.reset();
    auto shaded = roomFloor(true);
    ASSERT_TRUE(installOffscreenRenderer(*shaded->eng, 320, 240));
    shaded->frames(2);
    const double shadedEdge = luminanceAt(*shaded->eng, {0, 0, 1.9f});
    const double shadedMiddle = luminanceAt(*shaded->eng, {0, 0, 0});
    // A black floor, or the -1 of a failed measurement, would make the ratios below meaningless,
    // so the test stops here.
    ASSERT_GT(plainEdge, 40) << "the floor is not lit";
    EXPECT_LT(shadedEdge, plainEdge * 0.85) << "no shade along the wall";
    EXPECT_GT(shadedMiddle, plainMiddle * 0.9) << "the middle of the room is shaded too";
}

TEST(SurfaceDetail, ADetailMapPatternsAWallOnEveryQualityLevel) {
    for (const int level : {0, 1, 2}) { // Low, Medium, High
        testing_support::EngineFixture f([&](Scene& s) {
            // Stripes half a metre wide, one repeat a metre, laid by world position.
            auto stripes =
                Texture::painted(16, 16, [](std::vector<std::uint8_t>& px, int w, int h) {
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                            // Columns 0 to 7 are dark and 8 to 15 light, so each stripe fills half
                            // of a repeat.
                            p[0] = p[1] = p[2] = x < w / 2 ? 40 : 200;
                            p[3] = 128;
                        }
                });
            stripes->smooth = true;
            addMainCamera(s, {0, 1, -4}, {0, 1, 0});
            RenderSettings::setAmbientMode(RenderSettings::AmbientMode::Flat);
            RenderSettings::setAmbientLight(Color(0.5f, 0.5f, 0.5f));
            auto m = std::make_shared<Material>("Standard", Color::rgb8(120, 120, 120));
            m->setTexture("_DetailTex", stripes);
            m->setFloat("_DetailWorld", 1);
            // The wall is 0.2 thick around z = 0, so the face towards the camera is at z = -0.1,
            // where the samples are taken.
            addShape(s, "Wall", Mesh::box(), m, {0, 1, 0}, {4, 2, 0.2f});
        });
        // A new engine starts at the highest level, so the level is set after the fixture is
        // built, and before the renderer is installed.
        QualitySettings::setQualityLevel(level);
        SCOPED_TRACE(QualitySettings::current().name);
        ASSERT_TRUE(installOffscreenRenderer(*f.eng, 320, 240));
        f.frames(2);
        // World x in [0, 0.5) lies on the map's dark half, [0.5, 1) on its light one.
        const double dark = luminanceAt(*f.eng, {0.25f, 1, -0.1f});
        const double light = luminanceAt(*f.eng, {0.75f, 1, -0.1f});
        // This is the first sample moved by one metre, so it lands on the same place of the next
        // repeat.
        const double darkAgain = luminanceAt(*f.eng, {1.25f, 1, -0.1f});
        EXPECT_GT(light, dark * 1.6) << dark << " against " << light;
        EXPECT_NEAR(dark, darkAgain, 12.0) << "the map does not repeat every metre";
    }
}

TEST(FillLight, LightsWhatTheCameraFacesWithoutASun) {
    // Each call builds and destroys its own engine, so the two pictures share no scene. EXPECT is
    // used for the renderer because gtest's ASSERT macros need a function that returns nothing.
    auto faceLuminance = [](bool fill) {
        testing_support::EngineFixture f([fill](Scene& s) {
            addMainCamera(s, {0, 1.6f, -3}, {0, 1.6f, 0});
            RenderSettings::setAmbientMode(RenderSettings::AmbientMode::Flat);
            RenderSettings::setAmbientLight(Color(0.02f, 0.02f, 0.03f));
            addShape(s, "Face", Mesh::box(),
                     std::make_shared<Material>("Standard", Color::rgb8(220, 180, 150)),
                     {0, 1.6f, 0}, {0.5f, 0.6f, 0.5f});
            // A sun below the horizon that gives no light.
            GameObject& sunGo = s.createObject("Sun");
            // Turning by -90 degrees about x points the light straight up. With intensity 0 as
            // well, only the flat ambient light and the optional fill can brighten the face.
            sunGo.transform().setEulerAngles({-90, 0, 0});
            auto& sun = sunGo.addComponent<Light>(Light::Type::Directional, Color::white(), 0.0f);
            RenderSettings::setSun(&sun);
            if (fill) {
                // Shining towards the camera, onto the face's back: only following the
                // view lights its front.
                GameObject& go = s.createObject("Fill");
                go.transform().setEulerAngles({0, 180, 0});
                auto& l = go.addComponent<Light>(Light::Type::Directional, Color::white(), 0.5f);
                l.shadows = false;
                l.followsView = true;
            }
        });
        EXPECT_TRUE(installOffscreenRenderer(*f.eng, 160, 120));
        f.frames(2);
        return luminanceAt(*f.eng, {0, 1.6f, -0.25f});
    };
    const double dark = faceLuminance(false), lit = faceLuminance(true);
    EXPECT_LT(dark, 30);
    EXPECT_GT(lit, dark + 40) << "the fill light does not reach the face";
}

} // namespace
