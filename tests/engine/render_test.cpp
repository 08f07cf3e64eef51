// Render state without a GPU: camera maths, materials, particles, quality levels,
// batching and world text, through the null renderer of headless runs.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/engine_fixture.h"
#include "../support/render_scene.h"
#include "engine/platform/platform_module.h"
#include "engine/platform/screenshot.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

using namespace engine;
using testing_support::addMainCamera;
using testing_support::addShape;
using testing_support::addSun;

namespace {

// Tolerance for values around one. Checks that go through a projection and back use the looser
// 1e-2, since their rounding errors add up.
constexpr float kEps = 1e-3f;

// Each engine starts with the default look and the highest quality level.
class RenderTest : public ::testing::Test {};

// ---- camera maths -------------------------------------------------------------------

struct CameraPose {
    // One row of the camera table; the angles are in degrees.
    const char* name;
    Vec3 position;
    Vec3 euler;
    Camera::Projection projection;
};

TEST_F(RenderTest, CameraCentreRayAndViewportPointsAgreeForEveryPose) {
    // The poses include looking straight down, where forward is parallel to the world's up axis
    // and a view built from that axis would break down, and an orthographic camera, whose rays are
    // parallel instead of meeting at one point.
    const CameraPose poses[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, Camera::Projection::Perspective},
        {"turned and raised", {3, 2, -4}, {20, 135, 0}, Camera::Projection::Perspective},
        {"looking down", {0, 30, 0}, {90, 0, 0}, Camera::Projection::Perspective},
        {"orthographic map", {5, 40, 5}, {90, 0, 0}, Camera::Projection::Orthographic},
    };
    for (const CameraPose& pose : poses) {
        SCOPED_TRACE(pose.name);
        testing_support::EngineFixture f([&](Scene& s) {
            GameObject& go = s.createObject("Cam");
            go.transform().setPosition(pose.position);
            go.transform().setEulerAngles(pose.euler);
            go.addComponent<Camera>().projection = pose.projection;
        });
        Camera* cam = f.scene().find("Cam")->getComponent<Camera>();
        const Vec3 fwd = cam->transform().forward();

        // The centre of the screen looks straight ahead.
        const Ray centre = cam->screenPointToRay({640, 360});
        // The default screen is 1280 x 720, so this is its centre. For two unit vectors a dot
        // product of 1 means the same direction; the length check after it makes sure that the
        // ray's direction really is a unit vector.
        EXPECT_NEAR(dot(centre.direction, fwd), 1.0f, kEps);
        EXPECT_NEAR(centre.direction.length(), 1.0f, kEps);

        // A point 7 m ahead sits in the middle of the viewport at depth 7.
        const Vec3 ahead = cam->transform().position() + fwd * 7.0f;
        const Vec3 vp = cam->worldToViewportPoint(ahead);
        EXPECT_NEAR(vp.x, 0.5f, kEps);
        EXPECT_NEAR(vp.y, 0.5f, kEps);
        // The z of a viewport point is the distance along the camera's forward axis in metres, not
        // a depth between 0 and 1. viewportToWorldPoint takes the same measure.
        EXPECT_NEAR(vp.z, 7.0f, kEps);

        // Right and up of the camera are right and up on screen (origin bottom left).
        const Vec3 upRight = ahead + cam->transform().right() + cam->transform().up();
        const Vec3 sp = cam->worldToScreenPoint(upRight);
        EXPECT_GT(sp.x, 640.0f);
        EXPECT_GT(sp.y, 360.0f);

        // A ray through a screen point passes through the world point that maps there.
        const Ray r = cam->screenPointToRay({sp.x, sp.y});
        const Vec3 toPoint = upRight - r.origin;
        // Removing the part of the offset that runs along the ray leaves the perpendicular
        // distance from the point to the ray. It starts from the ray's own origin, which for an
        // orthographic camera differs from pixel to pixel.
        const Vec3 off = toPoint - r.direction * dot(toPoint, r.direction);
        EXPECT_NEAR(off.length(), 0.0f, 1e-2f);
        // And back: viewport x, y and depth give the same world point.
        const Vec3 back = cam->viewportToWorldPoint(cam->worldToViewportPoint(upRight));
        EXPECT_NEAR(distance(back, upRight), 0.0f, 1e-2f);
    }
}

TEST_F(RenderTest, PointBehindTheCameraHasNegativeDepthAndBadInputIsRefused) {
    testing_support::EngineFixture f([](Scene& s) { addMainCamera(s, {0, 0, 0}, {0, 0, 1}); });
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_LT(cam->worldToViewportPoint({0, 0, -3}).z, 0.0f);
    const float nan = std::nanf("");
    // One bad coordinate must discard the whole point. Had only x been replaced, y = 10 would
    // still aim near the bottom edge of the screen, and the direction wouldn't match forward.
    const Ray r = cam->screenPointToRay({nan, 10});
    EXPECT_TRUE(r.origin.finite());
    EXPECT_NEAR(dot(r.direction, Vec3::forward()), 1.0f, kEps);
    // Nonsense settings fall back to something drawable.
    cam->fieldOfView = nan;
    // The near plane is negative and the far plane lies even below it, so neither value can be
    // used to repair the other. Together with the NaN angle, every entry of the matrix must still
    // come out finite.
    cam->nearClipPlane = -1;
    cam->farClipPlane = -5;
    const Mat4 p = cam->projectionMatrix();
    for (float v : p.m)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    testing_support::EngineFixture f([](Scene& s) {
        // This camera comes first and stays enabled throughout, so it would win if the tag were
        // ignored or used only as a preference.
        s.createObject("Untagged camera").addComponent<Camera>();
        addMainCamera(s, {0, 0, 0}, {0, 0, 1});
        addMainCamera(s, {1, 0, 0}, {0, 0, 1}).gameObject().setName("Second");
    });
    Camera* first = Camera::main();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Main Camera");
    // The first camera is taken out by its component flag and the second by its object's flag,
    // since either must be enough. After that the result is null, and the untagged camera isn't
    // used as a fallback.
    first->setEnabled(false);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name(), "Second");
    f.scene().find("Second")->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, RenderTargetCameraUsesTheTargetSizeAndDrawsFirst) {
    auto target = Texture::renderTarget(256, 128);
    testing_support::EngineFixture f([&](Scene& s) {
        // By depth alone the main camera, at -5, would be drawn before the map camera at 10. The
        // map still has to come first, so that its texture is ready when the main picture uses it.
        addMainCamera(s, {0, 0, 0}, {0, 0, 1}).depth = -5;
        GameObject& map = s.createObject("Map camera");
        map.transform().setPosition({0, 50, 0});
        map.transform().setEulerAngles({90, 0, 0});
        Camera& c = map.addComponent<Camera>();
        c.targetTexture = target;
        c.depth = 10;
    });
    installNullRenderer(*f.eng);
    f.frames(1);
    Camera* map = f.scene().find("Map camera")->getComponent<Camera>();
    EXPECT_EQ(map->pixelWidth(), 256);
    EXPECT_EQ(map->pixelHeight(), 128);
    EXPECT_NEAR(map->aspect(), 2.0f, kEps);
    const auto& frame = f.eng->service<NullRenderer>()->lastFrame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].camera, map);
    EXPECT_EQ(frame.cameras[0].width, 256);
    // The camera without a target keeps the screen's width; the target's size must not carry over
    // to it.
    EXPECT_EQ(frame.cameras[1].width, 1280);
    // The widget bridge has no GPU handle to give in a headless run.
    EXPECT_EQ(f.eng->service<TextureBridge>()->uiHandle(*target), 0u);
}

// ---- materials ----------------------------------------------------------------------

TEST_F(RenderTest, MaterialInstancesLeaveSharedMaterialsUntouched) {
    auto shared = std::make_shared<Material>("Standard", Color::white());
    shared->name = "Shelf wood";
    testing_support::EngineFixture f([&](Scene& s) {
        addShape(s, "A", Mesh::box(), shared, {0, 0, 0});
        addShape(s, "B", Mesh::box(), shared, {2, 0, 0});
    });
    auto* a = f.scene().find("A")->getComponent<MeshRenderer>();
    auto* b = f.scene().find("B")->getComponent<MeshRenderer>();

    // This has to be asked before material() is called, because that call itself makes the
    // instance.
    EXPECT_FALSE(a->hasInstancedMaterials());
    MaterialPtr own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "the instance is made once";
    // The colour, the keyword and the emission colour are changed on the instance only. B still
    // holds the shared material, so anything that leaked into it would change B's look too.
    own->setColor(Color::red());
    own->enableKeyword("_EMISSION");
    own->setColor("_EmissionColor", Color(1, 0.5f, 0));

    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_FALSE(shared->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial(), own)
        << "after instancing, the renderer's shared slot is its instance";

    // Assigning shared materials again drops the instance; a copy of the object makes
    // its own instance on first access rather than sharing A's.
    a->setSharedMaterial(shared);
    // The instance is dropped from the renderer, so the next material() call makes a new one from
    // the shared material, not from the red one held in the local pointer.
    EXPECT_FALSE(a->hasInstancedMaterials());
    a->material()->setColor(Color::blue());
    GameObject& copy = instantiate(*f.scene().find("A"));
    auto* c = copy.getComponent<MeshRenderer>();
    // The order matters: the copy first refers to A's instance, and the material() call on the
    // next line replaces that with its own. The new instance is cloned from A's, so it starts blue
    // and not in the white of the original material.
    EXPECT_EQ(c->sharedMaterial(), a->sharedMaterial());
    EXPECT_NE(c->material(), a->sharedMaterial());
    EXPECT_EQ(c->material()->color(), Color::blue());
}

TEST_F(RenderTest, MaterialPropertyChangesAreKeptHeadless) {
    testing_support::EngineFixture f([](Scene& s) {
        addMainCamera(s, {0, 1, -5}, {0, 0, 0});
        auto water = std::make_shared<Material>("Water", Color(0.2f, 0.4f, 0.6f, 0.7f));
        water->setTexture("_MainTex", Texture::solid(Color::white()));
        addShape(s, "Pond", Mesh::plane(), water, {0, 0, 0});
    });
    installNullRenderer(*f.eng);
    // The call makes the pond's own instance, and the pointer is kept: the last check compares it
    // with the one in the batch to show that the frame drew this very object.
    MaterialPtr m = f.scene().find("Pond")->getComponent<MeshRenderer>()->material();
    for (int i = 0; i < 10; ++i) {
        m->setTextureOffset("_MainTex", {0.01f * static_cast<float>(i), 0});
        f.frames(1);
    }
    // Each round sets the offset instead of adding to it, so the last one, 0.01 x 9, is what
    // remains.
    EXPECT_NEAR(m->getTextureOffset("_MainTex").x, 0.09f, 1e-6f);
    EXPECT_EQ(m->getTextureScale("_MainTex").x, 1.0f);
    MaterialPtr sky = RenderSettings::skybox();
    ASSERT_NE(sky, nullptr);
    // The skybox is changed through the returned pointer and never assigned back, so the settings
    // must hand out the material itself and not a copy.
    sky->setFloat("_Exposure", 0.4f);
    sky->setFloat("_Rotation", 275.0f);
    f.frames(2);
    EXPECT_EQ(RenderSettings::skybox()->getFloat("_Exposure"), 0.4f);
    EXPECT_EQ(RenderSettings::skybox()->getFloat("_Rotation"), 275.0f);
    // The frame used the material as it is now: the pond is drawn as a transparent batch.
    const auto& frame = f.eng->service<NullRenderer>()->lastFrame();
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.cameras[0].transparent.size(), 1u);
    // A pass stores ranges of positions in the frame's shared batch list, so begin is an index
    // into batches and not a batch itself.
    EXPECT_EQ(frame.batches[frame.cameras[0].transparent.begin].material, m.get());
}

TEST_F(RenderTest, RenderersDifferingOnlyInColourShareOneBatch) {
    auto box = std::make_shared<Material>("Standard", Color::white());
    testing_support::EngineFixture f([&](Scene& s) {
        addMainCamera(s, {0, 5, -20}, {0, 0, 0});
        // The boxes form five rows of eight, with x from -4 to 3 and z from 0 to 4, all within the
        // camera's view; a culled box would lower the instance count checked below.
        for (int i = 0; i < 40; ++i)
            addShape(s, "Box", Mesh::box(), box,
                     {static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)});
        // The ball has the boxes' material but another mesh, and the crate has their mesh but
        // another texture. Each difference must be enough for a separate batch.
        addShape(s, "Ball", Mesh::sphere(), box, {0, 3, 0});
        auto textured = std::make_shared<Material>("Standard");
        textured->setTexture("_MainTex", Texture::solid(Color::red()));
        addShape(s, "Crate", Mesh::box(), textured, {0, 5, 0});
    });
    installNullRenderer(*f.eng);
    int n = 0;
    for (MeshRenderer* r : f.scene().findObjectsOfType<MeshRenderer>()) {
        if (r->gameObject().name() != "Box") continue;
        // After this call every box has a material instance of its own. Grouping by material
        // pointer would give 40 batches, so batching has to compare what the materials contain and
        // pass the colours along per instance.
        r->material()->setColor(Color(static_cast<float>(n % 5) / 5.0f, 0.5f, 0.5f));
        // The counter grows here, after the colour has used it. Even numbers from 0 to 39 get the
        // keyword, which makes 20 glowing boxes.
        if (n++ % 2 == 0) {
            r->material()->enableKeyword("_EMISSION");
            r->material()->setColor("_EmissionColor", Color(0.2f, 0.1f, 0));
        }
    }
    f.frames(1);
    const auto& frame = f.eng->service<NullRenderer>()->lastFrame();
    ASSERT_EQ(frame.cameras.size(), 1u);
    const CameraPass& pass = frame.cameras[0];
    // Boxes (40, colours and emission per instance), the ball, the textured crate.
    ASSERT_EQ(pass.opaque.size(), 3u);
    std::vector<std::uint32_t> counts;
    // The range is half open: end is one past the pass's last batch.
    for (std::uint32_t i = pass.opaque.begin; i < pass.opaque.end; ++i)
        counts.push_back(frame.batches[i].instanceCount);
    // Sorting keeps the test independent of the order in which batches are drawn.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 1, 40}));
    // The emission colour only counts where the keyword is on.
    int glowing = 0;
    // The loop covers every instance of the frame, including the ball and the crate, so an
    // emission that ignored the keyword would push the count above 20.
    for (const InstanceData& d : frame.instances)
        glowing += d.emission[0] > 0 ? 1 : 0;
    EXPECT_EQ(glowing, 20);
}

TEST_F(RenderTest, CullingHonoursLayersFrustumAndEnabledFlags) {
    testing_support::EngineFixture f([](Scene& s) {
        Camera& c = addMainCamera(s, {0, 0, -10}, {0, 0, 0});
        // Each of the four hidden boxes fails for exactly one reason, so a broken test for layer,
        // view or enabled flag shows up as one renderer too many.
        c.cullingMask = LayerMask::all().without(8);
        auto m = std::make_shared<Material>();
        addShape(s, "Visible", Mesh::box(), m, {0, 0, 0});
        addShape(s, "Behind", Mesh::box(), m, {0, 0, -20});
        addShape(s, "Hidden layer", Mesh::box(), m, {1, 0, 0}).gameObject().setLayer(8);
        addShape(s, "Disabled", Mesh::box(), m, {-1, 0, 0}).setEnabled(false);
        addShape(s, "Inactive", Mesh::box(), m, {0, 1, 0}).gameObject().setActive(false);
    });
    installNullRenderer(*f.eng);
    f.frames(1);
    // This counts renderers and not batches. The boxes share mesh and material and could be drawn
    // together, yet the number must still rise to 2 once the layer changes.
    EXPECT_EQ(f.eng->service<Renderer>()->lastFrameStats().visibleRenderers, 1);
    f.scene().find("Hidden layer")->setLayer(0);
    f.frames(1);
    EXPECT_EQ(f.eng->service<Renderer>()->lastFrameStats().visibleRenderers, 2);
}

// ---- lights --------------------------------------------------------------------------

TEST_F(RenderTest, SunAndLampsFollowEnabledFlagsAndIntensity) {
    testing_support::EngineFixture f([](Scene& s) {
        addMainCamera(s, {0, 1, -10}, {0, 0, 0});
        addSun(s);
        for (int i = 0; i < 12; ++i) {
            GameObject& go = s.createObject("Lamp " + std::to_string(i));
            // The lamps stand 3 m apart at z = -5, -2, 1 and so on up to 28. The camera is at z =
            // -10, so a lower number means a nearer lamp.
            go.transform().setPosition({0, 2, static_cast<float>(i) * 3.0f - 5});
            auto& l = go.addComponent<Light>(Light::Type::Point, Color(1, 0.8f, 0.6f), 1.0f);
            l.range = 6;
        }
    });
    installNullRenderer(*f.eng);
    // Every call runs one more frame before returning it. A change made to a light just before the
    // call is therefore seen, and two calls in a row look at two different frames.
    auto frame = [&]() -> const PreparedFrame& {
        f.frames(1);
        return f.eng->service<NullRenderer>()->lastFrame();
    };
    // The High level lights a pixel with up to 8 lamps: the nearest ones.
    EXPECT_TRUE(frame().hasSun);
    // Only 8 of the 12 lamps fit. They are sorted nearest first, so the one at z = -5 leads the
    // list.
    EXPECT_EQ(frame().cameras[0].lightCount, 8);
    EXPECT_NEAR(frame().cameras[0].lights[0].position.z, -5.0f, kEps);

    Light* sun = RenderSettings::sun();
    ASSERT_NE(sun, nullptr);
    // The light stays registered as the sun here and only the frame leaves it out. Once it is
    // disabled, RenderSettings::sun() returns null as well, which is why the pointer is kept.
    sun->intensity = 0;
    EXPECT_FALSE(frame().hasSun) << "intensity 0 gives no light";
    sun->intensity = 1;
    sun->setEnabled(false);
    EXPECT_EQ(RenderSettings::sun(), nullptr);
    EXPECT_FALSE(frame().hasSun);

    // A negative intensity counts as no light, the same as a disabled lamp. With the lamps at -5
    // and -2 gone, the nearest one left is Lamp 2 at z = 1.
    f.scene().find("Lamp 0")->getComponent<Light>()->intensity = -1;
    f.scene().find("Lamp 1")->getComponent<Light>()->setEnabled(false);
    EXPECT_NEAR(frame().cameras[0].lights[0].position.z, 1.0f, kEps);
    QualitySettings::setQualityLevel(0);
    // Ten lamps still give light, but the lowest level takes two.
    EXPECT_EQ(frame().cameras[0].lightCount, 2);
}

// ---- quality -------------------------------------------------------------------------

TEST_F(RenderTest, QualityLevelsSwitchWhileRunning) {
    testing_support::EngineFixture f([](Scene& s) {
        addMainCamera(s, {0, 3, -8}, {0, 0, 0});
        addSun(s);
        addShape(s, "Box", Mesh::box(), std::make_shared<Material>(), {0, 0.5f, 0});
    });
    // Levels are chosen by their position in this list, so the order of the names matters as much
    // as the names.
    const auto names = QualitySettings::names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Low");
    EXPECT_EQ(names[1], "Medium");
    EXPECT_EQ(names[2], "High");
    EXPECT_EQ(QualitySettings::level(), 2) << "a new engine starts at the highest level";
    installNullRenderer(*f.eng);
    f.frames(1);
    EXPECT_TRUE(f.eng->service<NullRenderer>()->lastFrame().shadow.enabled);
    EXPECT_EQ(f.eng->service<NullRenderer>()->lastFrame().shadow.mapSize, 2048);

    QualitySettings::setQualityLevel(0);
    f.frames(1);
    EXPECT_EQ(QualitySettings::level(), 0);
    EXPECT_FALSE(f.eng->service<NullRenderer>()->lastFrame().shadow.enabled);
    EXPECT_EQ(QualitySettings::current().antiAliasing, 0);

    // Cheap changes apply at once; anti-aliasing and buffer sizes wait to be allowed.
    QualitySettings::setQualityLevel(2, false);
    // With false as second argument the level number changes but the costly values don't: shadows
    // come on, while anti-aliasing stays at 0 and the shadow map at the 512 of the lowest level.
    EXPECT_TRUE(QualitySettings::current().shadows);
    EXPECT_EQ(QualitySettings::current().antiAliasing, 0);
    EXPECT_EQ(QualitySettings::current().shadowMapSize, 512);
    // The level is already 2, but the call must not return early for that reason, because it still
    // has to apply the values held back before.
    QualitySettings::setQualityLevel(2, true);
    EXPECT_EQ(QualitySettings::current().antiAliasing, 4);
    EXPECT_EQ(QualitySettings::current().shadowMapSize, 2048);

    QualitySettings::setQualityLevel(99);
    EXPECT_EQ(QualitySettings::level(), 2);
}

// ---- rain ----------------------------------------------------------------------------

TEST_F(RenderTest, RainStopsEmittingButFallingDropsFinish) {
    testing_support::EngineFixture f([](Scene& s) {
        GameObject& go = s.createObject("Rain");
        go.transform().setPosition({0, 12, 0});
        auto& ps = go.addComponent<ParticleSystem>();
        // Neither play() nor playOnAwake has been used, so the system is idle until the test
        // starts it.
        ps.emissionRate = 500;
        ps.lifetime = 1.0f;
    });
    auto* rain = f.scene().find("Rain")->getComponent<ParticleSystem>();
    EXPECT_FALSE(rain->isPlaying());
    rain->play();
    f.seconds(0.5);
    EXPECT_TRUE(rain->isEmitting());
    const int falling = rain->particleCount();
    // 500 drops a second for half a second make 250. None has reached the end of its life yet, so
    // the living drops are also all those emitted; the margin allows for how emission falls on
    // whole frames.
    EXPECT_NEAR(falling, 250, 10);
    // Drops fall from the emitter box and drift with the wind.
    for (const auto& p : rain->particles()) {
        // The emitter's position is y = 12, and the extra 0.3 leaves room for the height of its
        // box.
        EXPECT_LT(p.position.y, 12.3f);
        EXPECT_LT(p.velocity.y, 0.0f);
    }

    rain->stop();
    EXPECT_FALSE(rain->isEmitting());
    EXPECT_TRUE(rain->isPlaying()) << "drops already falling keep falling";
    // Stopping must not clear anything, so the count is still the same before the next frame runs.
    EXPECT_EQ(rain->particleCount(), falling);
    // The youngest drops are now about 0.6 s old and the oldest about 1.1 s. With a lifetime
    // around 1 s some have ended and some still fall, which the two checks below need.
    f.seconds(0.6);
    EXPECT_GT(rain->particleCount(), 0);
    EXPECT_LT(rain->particleCount(), falling);
    f.seconds(1.0); // longer than any drop lives (lifetime x 1.2)
    EXPECT_EQ(rain->particleCount(), 0);
    // Nothing calls stop() again: the system ends by itself once its last drop is gone.
    EXPECT_FALSE(rain->isPlaying());
}

TEST_F(RenderTest, RainWithTheSameSeedFallsTheSameWay) {
    // Headless runs see the same drops as windowed ones: the system has its own seeded
    // sequence and the game's random source is left alone.
    testing_support::EngineFixture f([](Scene& s) {
        // The two systems have equal settings and the same place, so any difference between them
        // could only come from their random sequences.
        for (const char* name : {"A", "B"}) {
            GameObject& go = s.createObject(name);
            go.transform().setPosition({0, 10, 0});
            go.addComponent<ParticleSystem>().playOnAwake = true;
        }
    });
    // Takes the first number of the game's source before any rain falls, to be compared with a
    // fresh source at the end.
    const std::uint32_t before = f.eng->random().nextU32();
    f.frames(20);
    auto* a = f.scene().find("A")->getComponent<ParticleSystem>();
    auto* b = f.scene().find("B")->getComponent<ParticleSystem>();
    // Without this guard two empty systems would pass the comparison below. The loop then samples
    // every 17th drop.
    ASSERT_GT(a->particleCount(), 100);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); i += 17)
        EXPECT_EQ(a->particles()[static_cast<std::size_t>(i)].position,
                  b->particles()[static_cast<std::size_t>(i)].position);
    // A new source with the same seed replays the sequence. Its first number must equal the one
    // drawn before the rain, and its second the engine's next one. A single draw by the particles
    // in the 20 frames between would shift the engine's sequence and break the match.
    RandomSource fresh(f.eng->config().seed);
    EXPECT_EQ(fresh.nextU32(), before);
    EXPECT_EQ(fresh.nextU32(), f.eng->random().nextU32())
        << "rain drew from the game's random source";
}

// ---- world text and sprites ------------------------------------------------------------

TEST_F(RenderTest, TextLayoutFollowsAlignmentAndAnchor) {
    // The euro sign takes three bytes in UTF-8, so getting five glyphs shows that the text is read
    // by character and not by byte.
    testing_support::EngineFixture f(
        [](Scene& s) { s.createObject("Price").addComponent<TextMesh>("€2.49", 0.5f); });
    auto* t = f.scene().find("Price")->getComponent<TextMesh>();
    ASSERT_EQ(t->glyphs().size(), 5u) << "the euro sign is in the atlas";
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_NEAR(t->size().y, 0.5f, kEps);
    // Finds the left edge of the drawn glyphs, starting from a value larger than any position. It
    // asks for the glyphs on every call, so it always measures the present layout.
    auto minX = [&] {
        float m = 1e9f;
        for (const auto& g : t->glyphs())
            m = std::min(m, g.min.x);
        return m;
    };
    auto maxX = [&] {
        float m = -1e9f;
        for (const auto& g : t->glyphs())
            m = std::max(m, g.max.x);
        return m;
    };
    // Centred: the ink straddles the origin.
    EXPECT_LT(minX(), 0.0f);
    EXPECT_GT(maxX(), 0.0f);
    // The alignment is a plain field and nobody announces the change, so the next glyphs() call
    // has to notice it and lay the text out again.
    t->alignment = TextAlignment::Left;
    // The 0.1 leaves room for the small gap between the origin and the ink of the first letter.
    EXPECT_GT(minX(), -0.1f);
    t->alignment = TextAlignment::Right;
    EXPECT_LT(maxX(), 0.1f);
    t->setText("OPEN\nshop");
    EXPECT_EQ(t->lineCount(), 2);
    // The two lines, each 0.5 high, stack to 1.0. The eight glyphs are four letters per line,
    // without one for the break.
    EXPECT_NEAR(t->size().y, 1.0f, kEps);
    EXPECT_EQ(t->glyphs().size(), 8u) << "the line break draws nothing";
    t->setText("");
    EXPECT_TRUE(t->glyphs().empty());
    EXPECT_EQ(t->size().x, 0.0f);
}

TEST_F(RenderTest, SpritesAndTextAnimateTheirColourAndHideWhenTransparent) {
    testing_support::EngineFixture f([](Scene& s) {
        addMainCamera(s, {0, 0, -5}, {0, 0, 0});
        s.createObject("Icon").addComponent<SpriteRenderer>();
        s.createObject("Sign").addComponent<TextMesh>("Bakery");
    });
    installNullRenderer(*f.eng);
    f.frames(1);
    const auto& frame = f.eng->service<NullRenderer>()->lastFrame();
    EXPECT_EQ(frame.cameras[0].quads.size(), 2u);
    // Sprite and text are handled through the interface that colour animation uses. The scene owns
    // both components; the list only points at them.
    std::vector<ColorAnimatable*> animated = {
        f.scene().find("Icon")->getComponent<SpriteRenderer>(),
        f.scene().find("Sign")->getComponent<TextMesh>()};
    for (ColorAnimatable* a : animated) {
        a->setAnimatedColor(Color(1, 1, 1, 0));
        EXPECT_EQ(a->animatedColor().a, 0.0f);
    }
    // The last frame still holds the two quads from before the change, so another must run before
    // they can be gone.
    f.frames(1);
    EXPECT_EQ(f.eng->service<NullRenderer>()->lastFrame().cameras[0].quads.size(), 0u);
}

// ---- meshes ----------------------------------------------------------------------------

TEST_F(RenderTest, PrimitivesAreSharedAndFaceOutwards) {
    // Comparing the pointers shows that both calls return one shared mesh, not two equal ones.
    EXPECT_EQ(Mesh::box(), Mesh::box());
    const MeshPtr shapes[] = {Mesh::box(),      Mesh::plane(),  Mesh::quad(),
                              Mesh::cylinder(), Mesh::sphere(), Mesh::capsule()};
    for (const MeshPtr& m : shapes) {
        SCOPED_TRACE(m->name);
        ASSERT_FALSE(m->indices().empty());
        // Every triangle's winding agrees with its vertex normals (outwards).
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto& idx = m->indices();
        int wrong = 0;
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            // The cross product of two edges gives the direction in which the triangle faces
            // according to its winding; swapping two indices would turn it round.
            const Vec3 fn = cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
            if (fn.sqrLength() < 1e-12f) continue; // degenerate at the poles
            // Only the sign matters, so neither the face normal nor the sum of the three vertex
            // normals has to be scaled to length one. Zero counts as wrong too.
            if (dot(fn, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_NEAR(Mesh::capsule()->bounds().size().y, 2.0f, kEps);
    EXPECT_NEAR(Mesh::cylinder()->bounds().size().x, 1.0f, kEps);
    EXPECT_NEAR(Mesh::plane()->bounds().size().x, 10.0f, kEps);
    // Bad indices are dropped instead of reaching the GPU.
    Mesh custom({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2, 0, 1, 7});
    // The second triangle uses vertex 7 where there are just three, so it is dropped whole and the
    // three indices of the first remain.
    EXPECT_EQ(custom.indices().size(), 3u);
    // No normals were passed in, so the mesh must have made one for each of its three vertices.
    EXPECT_EQ(custom.normals().size(), 3u);
}

} // namespace

namespace {

TEST(RenderScreenshotArgs, ParsesTheScreenshotOptionsAndRefusesBadOnes) {
    // The flags tell three outcomes apart: options found, options refused, and no screenshot asked
    // for, where both are false because an ordinary start is no error. The numbers are compared
    // only when options come back.
    struct Case {
        std::vector<const char*> args;
        bool wanted;
        bool error;
        int frames, width, height;
    };
    // With just a path the defaults are one frame at 1280 x 720. The refused rows cover a missing
    // path, zero frames, trailing letters after a number, a size without its second part and a
    // width of zero.
    const Case cases[] = {
        {{"game"}, false, false, 0, 0, 0},
        {{"game", "--screenshot", "a.png"}, true, false, 1, 1280, 720},
        {{"game", "--frames", "30", "--screenshot", "a.png", "--size", "640x360"},
         true,
         false,
         30,
         640,
         360},
        {{"game", "--screenshot"}, false, true, 0, 0, 0},
        {{"game", "--screenshot", "a.png", "--frames", "0"}, false, true, 0, 0, 0},
        {{"game", "--screenshot", "a.png", "--frames", "3x"}, false, true, 0, 0, 0},
        {{"game", "--screenshot", "a.png", "--size", "640"}, false, true, 0, 0, 0},
        {{"game", "--screenshot", "a.png", "--size", "0x10"}, false, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        // The arguments are passed the way main() receives them, with the program's name first, so
        // the options start at index 1.
        const auto o = parseScreenshotArgs(static_cast<int>(c.args.size()), c.args.data(), &error);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "none");
        EXPECT_EQ(o.has_value(), c.wanted);
        EXPECT_EQ(!error.empty(), c.error) << error;
        // A refused or ordinary command line gives an empty optional, which must not be
        // dereferenced.
        if (!o) continue;
        EXPECT_EQ(o->path, "a.png");
        EXPECT_EQ(o->frames, c.frames);
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
    }
}

} // namespace
