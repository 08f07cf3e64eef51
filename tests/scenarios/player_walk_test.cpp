// The player as the game builds it (body, camera, hands, and on the touch scheme the
// on-screen controls) walking a street that ends in a wall: with the keyboard and
// mouse, and with thumbs on the stick, the look pad and the buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/player_world.h"
#include "content/audio/game_sounds.h"
#include "content/scene_parts.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "game/player/camera_script.h"
#include "game/player/first_person_controller.h"
#include "game/player/hero_player_script.h"
#include "game/player/touch_controls.h"
#include "game/sound/audio_manager.h"

using namespace Vellmora;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;
using testing_support::makeBox;
using testing_support::makeFloor;
using testing_support::PlayerWorld;

namespace {

constexpr float kWallFace = 15.0f; // the street ends here, 15 m ahead of the spawn

/// A street 15 m long from the spawn point to a wall across it.
struct Street {
    content::PlayerRig rig;
    content::HudRefs hud;
    PlayerWorld world;
    explicit Street(ControllerType scheme)
        : world(
              [this, scheme](engine::Scene& s) {
                  makeFloor(s, 60);
                  makeBox(s, "Wall", {0, 1.5f, kWallFace + 0.5f}, {20, 3, 1});
                  engine::GameObject& spawn = s.createObject("Spawn");
                  spawn.transform().setPosition({0, 0.1f, 0});
                  content::TownAnchors town;
                  town.playerSpawn = &spawn;
                  content::GameSettings settings;
                  settings.controllerType = scheme;
                  rig = content::buildPlayer(s, town, settings);
                  if (scheme == ControllerType::Mobile) content::buildTouchControls(s, hud);
                  engine::GameObject& am = s.createObject("AudioManager");
                  am.addComponent<engine::AudioSource>();
                  content::loadSounds(am.addComponent<AudioManager>());
              },
              scheme) {
        world.frames(30); // standing on the street
    }
    Vec3 at() const { return rig.player->transform().position(); }
    FirstPersonController& move() { return *rig.player->getComponent<FirstPersonController>(); }
    /// Frames until the body has come `metres` forward, or -1.
    int framesToWalk(float metres, int limit) {
        const float start = at().z;
        for (int n = 1; n <= limit; ++n) {
            world.frames(1);
            if (at().z - start >= metres) return n;
        }
        return -1;
    }
};

TEST(PlayerWalkScenario, TenMetresDownTheStreetThenTheWall) {
    struct Case {
        const char* name;
        bool sprint;
        double seconds; ///< 10 m at the speed plus the speed-up's lag
    };
    for (const Case& c : {Case{"walking", false, 10.0 / 4 + 5.0 / 60},
                          Case{"sprinting", true, 10.0 / 6 + 5.0 / 60}}) {
        SCOPED_TRACE(c.name);
        Street st(ControllerType::PC);
        ASSERT_NEAR(st.at().y, 0.02f, 0.01f) << "standing on the floor";
        const float staminaBefore = st.rig.player->getComponent<HeroPlayerScript>()->Stamina;
        if (c.sprint) st.world.input->pressKey(KeyCode::LeftShift);
        st.world.input->pressKey(KeyCode::W);
        const int frames = st.framesToWalk(10.0f, 600);
        ASSERT_GT(frames, 0);
        EXPECT_NEAR(frames / 60.0, c.seconds, 0.05);
        EXPECT_TRUE(st.rig.handsRig->getComponent<engine::Animation>()->isPlaying())
            << "the hands bob while walking";
        EXPECT_GT(st.move().LastTimeWalkSound, st.world.time() - 0.76)
            << "a footstep at least every 0.75 s";
        if (c.sprint) {
            EXPECT_LT(st.rig.player->getComponent<HeroPlayerScript>()->Stamina, staminaBefore - 10);
        }

        // On into the wall: the body stops a skin's width before it and stays there.
        st.world.seconds(3);
        const float stop = kWallFace - 0.3f - 0.02f;
        EXPECT_NEAR(st.at().z, stop, 0.02f);
        st.world.seconds(1);
        EXPECT_NEAR(st.at().z, stop, 0.02f);
        EXPECT_NEAR(st.at().x, 0.0f, 1e-3f);
        EXPECT_NEAR(st.at().y, 0.02f, 0.01f);
    }
}

TEST(PlayerWalkScenario, TheMouseTurnsTheViewAndTheWayForward) {
    Street st(ControllerType::PC);
    // 600 pixels to the right over ten frames: a quarter turn.
    for (int i = 0; i < 10; ++i) {
        st.world.input->moveMouseBy({60, 0});
        st.world.frames(1);
    }
    st.world.frames(40);
    EXPECT_NEAR(st.rig.camera->transform().eulerAngles().y, 90.0f, 0.1f);
    EXPECT_NEAR(st.rig.player->transform().eulerAngles().y, 90.0f, 0.1f);
    const Vec3 start = st.at();
    st.world.input->pressKey(KeyCode::W);
    st.world.seconds(1);
    const Vec3 d = st.at() - start;
    EXPECT_GT(d.x, 3.5f) << "walked to the right of the street";
    EXPECT_NEAR(d.z, 0.0f, 0.02f);
}

TEST(PlayerWalkScenario, ThumbsWalkLookAndJumpOnTheTouchScheme) {
    Street st(ControllerType::Mobile);
    // 1280 x 720: the stick's zone is the lower left, its travel 100 units = 66.7 px.
    const Vec2 thumb{200, 200};
    st.world.fingerDown(0, thumb);
    st.world.fingerMove(0, thumb + Vec2{0, 45}); // about 2/3 of the travel: a walk
    ASSERT_NEAR(SimpleJoystick::Instance->VerticalValue, 0.675f, 0.01f);
    const float z0 = st.at().z;
    st.world.seconds(1);
    EXPECT_NEAR(st.at().z - z0, 4.0f * 0.917f, 0.1f);
    EXPECT_FALSE(st.move().isRunning);

    // Pushed to the rim: a sprint.
    st.world.fingerMove(0, thumb + Vec2{0, 90});
    st.world.seconds(0.5);
    EXPECT_TRUE(st.move().isRunning);
    EXPECT_GT(st.move()._speed, 5.5f);
    st.world.fingerUp(0, thumb + Vec2{0, 90});
    st.world.seconds(0.5);
    EXPECT_FALSE(st.move().isRunning);

    // The right thumb drags across the look pad: the view and the body turn right.
    const float yaw0 = st.rig.camera->transform().eulerAngles().y;
    Vec2 look{900, 450};
    st.world.fingerDown(1, look);
    for (int i = 0; i < 10; ++i)
        st.world.fingerMove(1, look += Vec2{20, 0});
    st.world.fingerUp(1, look);
    st.world.seconds(1);
    const float turned = st.rig.camera->transform().eulerAngles().y - yaw0;
    // 200 px at 150 degrees per screen height (720 px), and the swipe's inertia on top.
    EXPECT_GT(turned, 200 * 150.0f / 720);
    EXPECT_LT(turned, 120.0f);
    EXPECT_NEAR(st.rig.player->transform().eulerAngles().y, yaw0 + turned, 0.5f);

    // The Jump button.
    engine::GameObject* jump = st.world.scene().find("TouchControls/TouchButtons/Button_Jump");
    ASSERT_NE(jump, nullptr);
    const Vec2 at = jump->getComponent<engine::ui::RectTransform>()->screenRect().center();
    const float feet = st.at().y;
    st.world.fingerDown(2, at);
    st.world.fingerUp(2, at);
    st.world.seconds(0.3);
    EXPECT_GT(st.at().y, feet + 0.8f) << "in the air";
}

} // namespace
