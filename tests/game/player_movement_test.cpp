// Walking, sprinting at the cost of stamina, jumping, falling and turning the body.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "../support/player_world.h"
#include "content/audio/game_sounds.h"
#include "engine/audio/audio_system.h"
#include "game/player/fps_hand_rotator.h"
#include "game/player/touch_controls.h"
#include "game/sound/audio_manager.h"

using namespace Vellmora;
using engine::KeyCode;
using engine::Vec3;
using testing_support::makeFloor;
using testing_support::makeWalkingBody;
using testing_support::PlayerWorld;
using testing_support::WalkingBody;

namespace {

/// The smoothed speed is kept in thousandths, so at 60 frames a second it settles a
/// step short of its target: the last 0.002 moves it less than half a thousandth.
constexpr float kSettled = 0.0025f;

// Leaves out height, so a body that falls or settles on the floor does not seem to have walked.
float horizontalDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// A floor, a body standing on it at the origin, and a shared sound source.
struct Walkway {
    // The order of these members matters. The lambda given to world runs while world is being
    // constructed and fills body and audio. If they were declared after world, their own
    // initialisation would come later and wipe what the lambda stored.
    WalkingBody body;
    AudioManager* audio = nullptr;
    PlayerWorld world;
    explicit Walkway(ControllerType scheme = ControllerType::PC, float feetY = 0.05f)
        : world(
              [this, feetY](engine::Scene& s) {
                  makeFloor(s);
                  body = makeWalkingBody(s, {0, feetY, 0});
                  engine::GameObject& am = s.createObject("AudioManager");
                  am.addComponent<engine::AudioSource>();
                  audio = &am.addComponent<AudioManager>();
                  Vellmora::content::loadSounds(*audio);
              },
              scheme) {
        // The shared instance is set before the first frame runs, so the settling frames already
        // find the audio manager.
        AudioManager::Instance = audio;
        world.frames(30); // settle on the floor
    }
    // Keys pressed here stay down through the following frames until release() is called with the
    // same keys.
    void hold(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys)
            world.input->pressKey(k);
    }
    void release(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys)
            world.input->releaseKey(k);
    }
};

TEST(PlayerMovementTest, NoInputStandsStillAndQuietButStillFalls) {
    Walkway w(ControllerType::PC, 1.0f); // a metre above the floor
    // The clip is started by hand so that the later check can see the controller stop it. Without
    // this it would pass on a clip that had never played.
    w.body.hands->play();
    w.world.seconds(1.0);
    EXPECT_EQ(w.body.move->_speed, 0.0f);
    EXPECT_FALSE(w.body.hands->isPlaying()) << "the hand clip stops without input";
    EXPECT_FALSE(w.body.steps->isPlaying());
    EXPECT_EQ(w.body.move->LastTimeWalkSound, 0.0f) << "no footstep";
    EXPECT_NEAR(w.body.feet(), 0.02f, 0.01f) << "gravity brought it down to the floor";
    EXPECT_NEAR(horizontalDistance(w.body.at(), {0, 0, 0}), 0.0f, 1e-4f);
    EXPECT_TRUE(w.body.move->Grounded);
}

// Each case walks for the same two seconds from rest. If the two axes were added without
// normalising, a diagonal would cover about 1.41 times the distance, nearly 10.9 m against 7.7 m,
// far outside the millimetre allowed.
TEST(PlayerMovementTest, DiagonalIsAsFastAsStraight) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {{"forward", {KeyCode::W}},
                          {"forward right", {KeyCode::W, KeyCode::D}},
                          {"back left", {KeyCode::S, KeyCode::A}}};
    std::vector<float> distances;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walkway w;
        const Vec3 start = w.body.at();
        for (KeyCode k : c.keys)
            w.world.input->pressKey(k);
        w.world.seconds(2.0);
        distances.push_back(horizontalDistance(w.body.at(), start));
        EXPECT_NEAR(w.body.move->_speed, w.body.move->MoveSpeed, kSettled);
        EXPECT_TRUE(w.body.hands->isPlaying()) << "walking plays the hand clip";
        EXPECT_GT(w.body.move->LastTimeWalkSound, 0.0f) << "footsteps sounded";
        EXPECT_GE(w.body.steps->pitch(), 1.0f);
        EXPECT_LE(w.body.steps->pitch(), 1.5f);
    }
    // 4 m/s for two seconds, less the short speed-up.
    EXPECT_NEAR(distances[0], 7.7f, 0.2f);
    EXPECT_NEAR(distances[1], distances[0], 1e-3f);
    EXPECT_NEAR(distances[2], distances[0], 1e-3f);
}

TEST(PlayerMovementTest, SprintCostsStaminaAndNeedsEmptyHands) {
    // Speed, the running flag and the stamina cost are expected separately because they do not go
    // together: with a tool or a box the player counts as running and pays for it, yet moves at 4
    // m/s.
    struct Case {
        const char* name;
        float stamina;
        Hand_Type hand;
        bool carrying;
        bool walking;
        float expectedSpeed;
        bool running;
        bool drains;
    };
    // Exactly 4 points is the boundary case, and it is already too little to sprint. The last row
    // shows that Shift alone decides: a player who stands still reaches the sprint speed as a
    // value and pays stamina without moving.
    const Case cases[] = {
        {"fresh", 1000, Hand_Type::Free, false, true, 6, true, true},
        {"exactly four points left", 4, Hand_Type::Free, false, true, 4, false, false},
        {"hammer in hand", 1000, Hand_Type::Build, false, true, 4, true, true},
        {"broom in hand", 1000, Hand_Type::Clean, false, true, 4, true, true},
        {"carrying a box", 1000, Hand_Type::Free, true, true, 4, true, true},
        {"standing still", 1000, Hand_Type::Free, false, false, 6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walkway w;
        engine::GameObject& rig = w.world.scene().createObject("Hands");
        FPSHandRotator& hands = rig.addComponent<FPSHandRotator>();
        hands.Current_HandType = c.hand;
        FPSHandRotator::Instance = &hands;
        // Set after the settling frames, so the first run has already taken the totals and this
        // value changes only what is left to spend. With 4 points left, the held Shift also keeps
        // regeneration from lifting the player over the boundary.
        w.body.hero->Stamina = c.stamina;
        w.body.hero->isHoldingBox = c.carrying;
        const Vec3 start = w.body.at();

        w.hold({KeyCode::LeftShift});
        if (c.walking) w.hold({KeyCode::W});
        w.world.seconds(1.0);

        EXPECT_NEAR(w.body.move->_speed, c.expectedSpeed, kSettled) << "the target speed";
        EXPECT_EQ(w.body.move->isRunning, c.running);
        const float spent = c.stamina - w.body.hero->Stamina;
        if (c.drains) {
            // One point per tenth of a second at most; no regeneration with Shift held.
            EXPECT_GE(spent, 8.0f);
            EXPECT_LE(spent, 10.0f);
        } else {
            // Exact equality also rules out a gain, so a refused sprint neither costs nor regains
            // stamina.
            EXPECT_EQ(spent, 0.0f);
        }
        if (!c.walking) {
            EXPECT_NEAR(horizontalDistance(w.body.at(), start), 0.0f, 1e-4f);
        }

        // Counts the voices sounding in the mixer at the end of the second. A breath started anew
        // in each frame would show up as more than one.
        const std::size_t voices = engine::AudioSystem::current()->withMixer(
            [](engine::Mixer& m) { return m.activeVoices(); });
        if (c.running) {
            EXPECT_EQ(voices, 0u) << "no breathing while sprinting";
        } else {
            // Out of breath with Shift held for a whole second: one breath, not one a frame.
            EXPECT_EQ(voices, 1u);
        }

        // W may still be held here, so the run has to end because Shift went up and not because
        // the player stopped.
        w.release({KeyCode::LeftShift});
        w.world.frames(1);
        EXPECT_FALSE(w.body.move->isRunning) << "releasing Shift ends the run";
    }
}

// The stick needs no key to sprint: the limit lies between 0.7 and 0.8 of its travel and applies
// to the size of the push, so -0.8 sprints backwards. The distance expected is about 5.5 m at 6
// m/s and 3.67 m at 4 m/s.
TEST(PlayerMovementTest, TouchStickSprintsNearItsRim) {
    struct Case {
        float forward;
        float expectedSpeed;
        bool running;
    };
    for (const Case& c : {Case{0.8f, 6, true}, Case{0.7f, 4, false}, Case{-0.8f, 6, true}}) {
        SCOPED_TRACE(testing::Message() << "stick at " << c.forward);
        Walkway w(ControllerType::Mobile);
        engine::GameObject& stickObject = w.world.scene().createObject("Stick");
        SimpleJoystick& stick = stickObject.addComponent<SimpleJoystick>();
        // The value is written directly and no finger event follows, so the stick stays at this
        // deflection for the whole second.
        stick.VerticalValue = c.forward;
        const float before = w.body.hero->Stamina;
        w.world.seconds(1.0);
        EXPECT_NEAR(w.body.move->_speed, c.expectedSpeed, kSettled);
        EXPECT_EQ(w.body.move->isRunning, c.running);
        // This is the net loss. Regeneration is not blocked as it is with Shift, so the lower
        // bound leaves room for points regained along the way.
        const float spent = before - w.body.hero->Stamina;
        if (c.running) {
            // Up to twenty points a second on the stick (and regeneration goes on).
            EXPECT_GE(spent, 12.0f);
            EXPECT_LE(spent, 20.0f);
        }
        // A second at that speed, less the speed-up.
        EXPECT_NEAR(std::fabs(w.body.at().z), c.expectedSpeed * 0.917f, 0.1f);
        EXPECT_EQ(w.body.at().z > 0, c.forward > 0);
    }
}

TEST(PlayerMovementTest, SpaceJumpsOnReleaseOnceASecond) {
    Walkway w;
    FirstPersonController& m = *w.body.move;
    int jumps = 0;
    float prev = m._verticalVelocity;
    float highest = 0;
    auto frame = [&] {
        w.world.frames(1);
        // Counts only the upward crossing of 5 m/s. After take-off at 6 the speed stays above 5
        // for a few frames, but prev is then above 5 as well, so one jump is counted once.
        if (m._verticalVelocity > 5.0f && prev < 5.0f) ++jumps; // take-off at 6 m/s
        prev = m._verticalVelocity;
        highest = std::max(highest, w.body.feet());
    };

    w.world.input->pressKey(KeyCode::Space);
    frame();
    EXPECT_EQ(jumps, 0) << "pressing alone does nothing";
    w.world.input->releaseKey(KeyCode::Space);
    frame();
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(m.canJump);
    // The body may still count as grounded in the take-off frame, but a downward speed at that
    // moment would mean that the ground handling had cancelled the jump.
    EXPECT_FALSE(w.body.move->Grounded && m._verticalVelocity < 0);
    // Twenty frames are a third of a second at 60 frames a second, so the next release falls well
    // inside the cooldown.
    for (int i = 0; i < 20; ++i)
        frame();
    // A second release within the second: no jump.
    w.world.input->pressKey(KeyCode::Space);
    frame();
    w.world.input->releaseKey(KeyCode::Space);
    frame();
    EXPECT_EQ(jumps, 1);
    // Together with the frames above this makes about 1.2 seconds since take-off, enough for the
    // cooldown to end and for the 0.8 second flight (2 * 6 / 15) to finish.
    for (int i = 0; i < 50; ++i)
        frame();
    // Take-off at 6 m/s against 15 m/s² gives 6 * 6 / (2 * 15) = 1.2 m. The tolerance covers the
    // frame steps and the small gap at which the body rests above the floor.
    EXPECT_NEAR(highest, 1.2f, 0.08f) << "the apex is the jump height";

    // The cooldown runs on the game clock: a paused game holds it.
    w.world.input->tapKey(KeyCode::Space);
    frame();
    frame();
    EXPECT_EQ(jumps, 2);
    // Frames go on at time scale 0 but game time stands still. A cooldown measured in real time or
    // in frames would be over after these 120.
    w.world.eng->clock().setTimeScale(0);
    w.world.frames(120);
    EXPECT_FALSE(m.canJump);
    w.world.eng->clock().setTimeScale(1);
    w.world.seconds(1.05);
    EXPECT_TRUE(m.canJump);
}

TEST(PlayerMovementTest, FallingHasNoSpeedLimit) {
    WalkingBody body;
    PlayerWorld world([&](engine::Scene& s) { body = makeWalkingBody(s, {0, 500, 0}); });
    // No floor is built, and five seconds at 15 m/s² cover about 188 m of the 500, so nothing
    // stops the fall. The expected speed is -75 m/s, and 0.3 allows for about one frame's gain of
    // 0.25.
    world.seconds(5.0);
    // 15 m/s more every second, well past the 53 that only caps a rise.
    EXPECT_NEAR(body.move->_verticalVelocity, -15.0f * 5.0f, 0.3f);
    EXPECT_FALSE(body.move->Grounded);
}

TEST(PlayerMovementTest, SpeedIsKeptInThousandthsWithTiesToEven) {
    struct Case {
        float value;
        float expected;
    };
    // Exact halves of a thousandth (as floats) go to the even neighbour.
    const Case ties[] = {{0.0005f, 0.0f},   {0.0015f, 0.002f},   {0.0025f, 0.002f},
                         {0.0035f, 0.004f}, {-0.0025f, -0.002f}, {0.0045f, 0.004f}};
    for (const Case& c : ties) {
        SCOPED_TRACE(testing::Message() << c.value);
        // Many decimal ties are not ties once stored as floats. This guard makes sure that the
        // scaled value ends in exactly one half, as 0.0025 gives 2.5 and -0.0025 gives -2.5.
        // Otherwise the case would check plain rounding and say nothing about ties.
        const float scaled = c.value * 1000.0f;
        ASSERT_EQ(scaled - std::floor(scaled), 0.5f) << "not a tie as a float";
        EXPECT_EQ(FirstPersonController::SnapToThousandths(c.value), c.expected);
    }
    EXPECT_FLOAT_EQ(FirstPersonController::SnapToThousandths(1.23449f), 1.234f);
    EXPECT_FLOAT_EQ(FirstPersonController::SnapToThousandths(1.23451f), 1.235f);

    // Every frame of a speed-up lands on a thousandth.
    Walkway w;
    w.hold({KeyCode::W});
    for (int i = 0; i < 40; ++i) {
        w.world.frames(1);
        // Scaling back by 1000 must give a whole number. The small tolerance is for the float
        // product, not for the snapping.
        const float k = w.body.move->_speed * 1000.0f;
        EXPECT_NEAR(k, std::nearbyint(k), 1e-3f) << "frame " << i;
    }
}

TEST(PlayerMovementTest, TheBodyTakesTheCameraYawWithoutTurningTheView) {
    Walkway w;
    // Pitch and yaw are both set, so the test can tell that the body takes only the yaw. If the
    // body's turn were added to the view, the view's yaw would leave 30 degrees within the first
    // frames.
    w.body.eye->transform().setRotation(engine::Quat::euler(20, 30, 0));
    for (int i = 0; i < 30; ++i) {
        w.world.frames(1);
        ASSERT_NEAR(w.body.go->transform().eulerAngles().y, 30.0f, 1e-3f) << "frame " << i;
        const Vec3 view = w.body.eye->transform().eulerAngles();
        // With nothing turning the camera, the view stays put instead of spinning.
        ASSERT_NEAR(view.y, 30.0f, 1e-3f) << "frame " << i;
        ASSERT_NEAR(view.x, 20.0f, 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(w.body.go->transform().eulerAngles().x, 0.0f, 1e-3f) << "the body stays upright";
    // Forward is now where the camera looks.
    const Vec3 start = w.body.at();
    w.hold({KeyCode::W});
    w.world.seconds(1.0);
    const Vec3 d = w.body.at() - start;
    // The arguments are x and then z, so the angle is measured from +z towards +x, as yaw is. At
    // 30 degrees the sideways part is half of the distance walked.
    EXPECT_NEAR(std::atan2(d.x, d.z) * engine::kRad2Deg, 30.0f, 0.5f);
}

// The speed is the smoothed target and not a measure of real motion: it reaches 4 m/s while the
// position stays exactly the same. Code that needs to know whether the body moved cannot rely on
// _speed.
TEST(PlayerMovementTest, ADisabledColliderHoldsTheBodyButSpeedAndStepsGoOn) {
    Walkway w;
    w.body.cc->setEnabled(false);
    const Vec3 start = w.body.at();
    w.hold({KeyCode::W});
    w.world.seconds(1.0);
    EXPECT_EQ(w.body.at(), start);
    EXPECT_NEAR(w.body.move->_speed, 4.0f, kSettled);
    EXPECT_GT(w.body.move->LastTimeWalkSound, 0.0f);
    EXPECT_TRUE(w.body.hands->isPlaying());
}

} // namespace
