// Turning the first-person camera: pitch limits, yaw wrapping, the sensitivity
// setting, the per-frame smoothing, the look pad on the touch scheme (the same turn
// at any frame rate) and shaking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "../support/player_world.h"
#include "engine/render/camera.h"
#include "game/player/camera_script.h"
#include "game/player/touch_controls.h"

using namespace Vellmora;
using engine::Quat;
using engine::Vec3;
using testing_support::PlayerWorld;

namespace {

/// A camera turned by CameraScript, and a look pad that only the test moves.
struct Look {
    CameraScript* look = nullptr;
    engine::GameObject* cam = nullptr;
    Touchpad* pad = nullptr;
    PlayerWorld world;
    explicit Look(ControllerType scheme = ControllerType::PC, Vec3 startEuler = {},
                  double frameTime = 1.0 / 60.0)
        : world(
              [this, startEuler](engine::Scene& s) {
                  cam = &s.createObject("Main Camera");
                  cam->setTag("MainCamera");
                  cam->transform().setPosition({0, 1.65f, 0});
                  cam->transform().setEulerAngles(startEuler);
                  cam->addComponent<engine::Camera>();
                  look = &cam->addComponent<CameraScript>();
                  pad = &s.createObject("LookPad").addComponent<Touchpad>();
                  pad->PreserveInertia = false; // no glide unless a test asks for it
              },
              scheme, frameTime) {}
    Vec3 view() const { return cam->transform().eulerAngles(); }
    void mouse(engine::Vec2 pixels) { world.input->moveMouseBy(pixels); }
    /// The look finger moves `pixels` on the pad before the next frame (landing first).
    void swipe(engine::Vec2 pixels) {
        engine::ui::PointerEventData e;
        e.pointerId = 0;
        if (!pad->_isCurrentlyTweaking) pad->onPointerDown(e);
        e.delta = pixels;
        pad->onDrag(e);
    }
    void lift() {
        engine::ui::PointerEventData e;
        e.pointerId = 0;
        pad->onPointerUp(e);
    }
};

/// Degrees in (-180, 180].
float signedAngle(float deg) {
    return deg > 180.0f ? deg - 360.0f : deg;
}

TEST(PlayerCameraTest, PitchStopsAtTheLimits) {
    struct Case {
        ControllerType scheme;
        float up; ///< mouse or finger movement, positive up
        float expected;
    };
    const Case cases[] = {{ControllerType::PC, 1, -60},
                          {ControllerType::PC, -1, 60},
                          {ControllerType::Mobile, 1, -60},
                          {ControllerType::Mobile, -1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scheme " << static_cast<int>(c.scheme) << " up " << c.up);
        Look l(c.scheme);
        for (int i = 0; i < 60; ++i) {
            l.mouse({0, 40 * c.up});
            l.swipe({0, 40 * c.up});
            l.world.frames(1);
            ASSERT_GE(l.look->v, -60.0f);
            ASSERT_LE(l.look->v, 60.0f);
        }
        EXPECT_EQ(l.look->v, c.expected);
        EXPECT_NEAR(signedAngle(l.view().x), c.expected, 0.01f) << "the view settled on the limit";
    }
}

TEST(PlayerCameraTest, YawWrapsWithoutAJump) {
    Look l;
    Quat before = l.cam->transform().rotation();
    float lastH = 0;
    int wraps = 0;
    for (int i = 0; i < 120; ++i) {
        l.mouse({1, 0}); // 25 degrees of yaw a frame with the class's gain
        l.world.frames(1);
        const float h = l.look->h;
        ASSERT_GE(h, -360.0f);
        ASSERT_LE(h, 360.0f);
        if (h < lastH) ++wraps;
        lastH = h;
        const Quat now = l.cam->transform().rotation();
        ASSERT_LE(engine::angleBetween(before, now), 25.0f + 0.01f) << "frame " << i;
        before = now;
    }
    EXPECT_GE(wraps, 7) << "3000 degrees of turning wrap more than seven times";
}

TEST(PlayerCameraTest, SensitivityScalesTheTurnOnBothSchemes) {
    struct Case {
        const char* name;
        std::optional<float> stored;
        float multiplier;
    };
    const Case cases[] = {{"missing", std::nullopt, 1},
                          {"one", 1.0f, 1},
                          {"half", 0.5f, 0.5f},
                          {"broken", std::numeric_limits<float>::quiet_NaN(), 1},
                          // The slider's range: a saved value beyond it is held at its ends.
                          {"zero", 0.0f, 0.1f},
                          {"negative, which would invert the look", -2.0f, 0.1f},
                          {"huge", 1e9f, 3},
                          {"infinite", std::numeric_limits<float>::infinity(), 3}};
    for (ControllerType scheme : {ControllerType::PC, ControllerType::Mobile}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on scheme " << static_cast<int>(scheme));
            Look l(scheme);
            if (c.stored) engine::Prefs::setFloat("MouseSensivity", *c.stored);
            // One frame: the mouse 1 px right and 1 px up, or the pad 10 px right and up.
            l.mouse({1, 1});
            l.swipe({10, 10});
            l.world.frames(1);
            // A pixel of the pad turns as far as the rotation speed does in a 60th of a second.
            const float yaw = scheme == ControllerType::PC ? 0.1f * 250 : 10 * 250 / 60.0f;
            const float pitch = scheme == ControllerType::PC ? 0.1f * 150 : 10 * 150 / 60.0f;
            EXPECT_NEAR(l.look->h, yaw * c.multiplier, 1e-3f);
            EXPECT_NEAR(l.look->v, std::max(-60.0f, -pitch * c.multiplier), 1e-3f)
                << "within the pitch limit";
        }
    }
}

TEST(PlayerCameraTest, SmoothingIsAFixedFractionPerFrame) {
    const float k = CameraScript::SmoothingFactor(0.75f);
    EXPECT_NEAR(k, 0.1524f, 1e-4f);
    for (double frameTime : {1.0 / 60.0, 1.0 / 120.0}) {
        SCOPED_TRACE(testing::Message() << "frame time " << frameTime);
        Look l(ControllerType::PC, {}, frameTime);
        l.world.frames(1);
        l.mouse({1, 0}); // the target jumps 25 degrees
        l.world.frames(1);
        EXPECT_NEAR(l.view().y, 25 * k, 1e-3f);
        l.world.frames(4);
        EXPECT_NEAR(l.view().y, 25 * (1 - std::pow(1 - k, 5.0f)), 1e-2f)
            << "the same frames close the same share at any frame rate";
    }
}

TEST(PlayerCameraTest, ASwipeOnThePadTurnsAsFarAtAnyFrameRate) {
    // 24 pixels right over half a second: 100 degrees; with the glide after the lift
    // (48 pixels a second, friction 3) another 16 pixels, 66.7 degrees.
    for (bool glide : {false, true}) {
        for (double frameTime : {1.0 / 120.0, 1.0 / 60.0, 1.0 / 20.0, 1.0 / 8.0}) {
            SCOPED_TRACE(testing::Message()
                         << (glide ? "glide" : "no glide") << ", frame time " << frameTime);
            Look l(ControllerType::Mobile, {}, frameTime);
            l.pad->PreserveInertia = glide;
            l.world.frames(1);
            const int frames = static_cast<int>(std::lround(0.5 / frameTime));
            for (int i = 0; i < frames; ++i) {
                l.swipe({24.0f / static_cast<float>(frames), 0});
                l.world.frames(1);
            }
            EXPECT_NEAR(l.look->h, 100.0f, 0.01f) << "the swipe itself";
            l.lift();
            l.world.seconds(4);
            EXPECT_NEAR(l.look->h, glide ? 100.0f + 16 * 250 / 60.0f : 100.0f, 0.05f);
            l.world.frames(100); // the smoothing closes a share a frame, however long
            EXPECT_NEAR(l.view().y, l.look->h, 0.05f) << "the view caught up";
        }
    }
}

TEST(PlayerCameraTest, StartsWhereTheCameraLooks) {
    Look l(ControllerType::PC, {-10, 40, 0}); // tilted up a little
    l.world.frames(1);
    EXPECT_FLOAT_EQ(l.look->v, -10.0f) << "read as looking up, not as 350 degrees";
    EXPECT_NEAR(l.look->h, 40.0f, 1e-3f);
    for (int i = 0; i < 10; ++i) {
        l.world.frames(1);
        ASSERT_NEAR(signedAngle(l.view().x), -10.0f, 1e-2f) << "no sweep in from elsewhere";
        ASSERT_NEAR(l.view().y, 40.0f, 1e-2f);
    }
}

TEST(PlayerCameraTest, DisabledIgnoresTheMouseAndResumesWhereItWas) {
    Look l;
    l.mouse({2, -1});
    l.world.frames(60);
    const float h = l.look->h, v = l.look->v;
    const Quat view = l.cam->transform().rotation();
    l.look->setEnabled(false);
    for (int i = 0; i < 10; ++i) {
        l.mouse({5, 5});
        l.world.frames(1);
    }
    EXPECT_EQ(l.look->h, h);
    EXPECT_EQ(l.look->v, v);
    EXPECT_EQ(l.cam->transform().rotation(), view);
    l.look->setEnabled(true);
    l.world.frames(1);
    EXPECT_LT(engine::angleBetween(l.cam->transform().rotation(), view), 1e-2f);
}

TEST(PlayerCameraTest, AShakeFadesOutAndStops) {
    Look l;
    l.world.frames(1);
    const Vec3 start = l.cam->transform().localPosition();
    l.look->fCamShakeImpulse = 1;
    l.world.frames(1);
    EXPECT_NEAR(l.look->fCamShakeImpulse, 1 - 4.0f / 60.0f, 1e-4f);
    const Vec3 d = l.cam->transform().localPosition() - start;
    EXPECT_GT(d.length(), 0.0f);
    for (float a : {d.x, d.y, d.z})
        EXPECT_LE(std::fabs(a), 0.25f);
    l.world.seconds(2);
    EXPECT_EQ(l.look->fCamShakeImpulse, 0.0f);
    const Vec3 rest = l.cam->transform().localPosition();
    l.world.frames(5);
    EXPECT_EQ(l.cam->transform().localPosition(), rest) << "no shaking at zero";
}

} // namespace
