// Character controller: sliding, steps, slopes, hit reports and trigger volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/physics_helpers.h"
#include "engine/physics/controller_hit.h"

using namespace engine;
using testing_support::makeBox;
using testing_support::makeFloor;
using testing_support::PhysicsFixture;
using testing_support::TriggerLog;

namespace {

// Drives a CharacterController through small scenes and checks where it ends up, which sides it
// touched and what it reported. Most scenes put a floor and a player under a PhysicsFixture, let
// simulated time run, then compare positions worked out from the geometry. A Walker on the player
// turns a direction and speed into one move per frame and adds its own gravity, so tests steer by
// setting its speed, with zero for standing still. Expected distances combine the capsule radius
// 0.5, the half height 1 and the skin width 0.02.
constexpr float kDt = 1.0f / 60.0f;

/// Walks along `dir` at `speed` under gravity, one move per frame, and keeps the last flags.
class Walker : public Component {
public:
    Vec3 dir{0, 0, 1};
    float speed = 2.0f;
    float fall = 0.0f;
    CollisionFlags lastFlags = CollisionFlags::None;
    bool sawSides = false;
    void onUpdate() override {
        auto* cc = getComponent<CharacterController>();
        // The controller does not fall by itself here, so the fall speed is integrated by hand. On
        // the ground it is held at -1 rather than 0: the small push down, about 0.017 per frame,
        // keeps the floor in contact so that the controller goes on reporting it.
        fall = cc->isGrounded() ? -1.0f : fall - 9.81f * kDt;
        lastFlags = cc->move(dir * (speed * kDt) + Vec3{0, fall * kDt, 0});
        // Sticky, because lastFlags is overwritten each frame and a touch in the middle of a walk
        // would be lost by the end.
        sawSides = sawSides || hasFlag(lastFlags, CollisionFlags::Sides);
    }
};

// Takes the position of the feet, not of the transform: the capsule's centre is 1 above its feet,
// and the extra 0.02 starts it a skin width clear of the floor. Walker looks the controller up on
// its own object, so both components belong on the same one.
GameObject& makePlayer(Scene& s, Vec3 feet, Vec3 dir = {0, 0, 1}, float speed = 2.0f) {
    GameObject& p = s.createObject("Player");
    p.transform().setPosition(feet + Vec3{0, 1.0f + 0.02f, 0});
    p.addComponent<CharacterController>();
    auto& w = p.addComponent<Walker>();
    // Makes speed the length of the whole motion: {1, 0, 1} at speed 2 gives about 1.41 along each
    // axis.
    w.dir = dir.normalized();
    w.speed = speed;
    return p;
}

float feetY(const GameObject& p) {
    return p.transform().position().y - 1.0f;
}

TEST(ControllerTest, FallsToTheFloorAndStandsGrounded) {
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& p = makePlayer(f.scene(), {0, 3, 0}, {0, 0, 1}, 0.0f);
    // A drop of 3 takes about 0.8 s, which leaves more than a second of standing.
    f.seconds(2.0);
    EXPECT_NEAR(feetY(p), 0.02f, 0.005f) << "kept a skin width above the floor";
    EXPECT_TRUE(p.getComponent<CharacterController>()->isGrounded());
    // Compares the whole set of flags, so a stray Sides while standing fails too.
    EXPECT_EQ(p.getComponent<Walker>()->lastFlags, CollisionFlags::Below);
}

TEST(ControllerTest, WalkingIntoAWallSlidesAlongIt) {
    PhysicsFixture f;
    makeFloor(f.scene());
    makeBox(f.scene(), "Wall", {0, 1.5f, 3.5f}, {20, 3, 1}); // face at z = 3
    GameObject& p = makePlayer(f.scene(), {0, 0, 0}, {1, 0, 1});
    // At 1.41 per axis the wall is reached after about 1.75 s, and x can come to about 4.2 in the
    // full 3 s. Losing the sideways motion at the wall would leave x near 2.5.
    f.seconds(3.0);
    const Vec3 at = p.transform().position();
    EXPECT_NEAR(at.z, 3.0f - 0.5f - 0.02f, 0.01f) << "stopped a skin width before the wall";
    // Along the wall it kept the part of its motion parallel to it.
    EXPECT_GT(at.x, 3.5f);
    EXPECT_NEAR(feetY(p), 0.02f, 0.01f);
    EXPECT_TRUE(p.getComponent<Walker>()->sawSides);
}

TEST(ControllerTest, ClimbsStepsUpToTheStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // Step offset 0.3.
    const Case cases[] = {
        {0.1f, true}, {0.25f, true}, {0.35f, false}, {0.6f, false}, {2.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.stepHeight);
        PhysicsFixture f;
        makeFloor(f.scene());
        // Centred at half its height so that its top lies at stepHeight. It reaches to z = 9, and
        // a walk of 3 s at speed 2 covers at most 6, so a climber is still on top at the end.
        makeBox(f.scene(), "Step", {0, c.stepHeight / 2, 6}, {4, c.stepHeight, 6}); // from z = 3
        GameObject& p = makePlayer(f.scene(), {0, 0, 0});
        f.seconds(3.0);
        const Vec3 at = p.transform().position();
        if (c.climbs) {
            EXPECT_GT(at.z, 4.0f);
            EXPECT_NEAR(feetY(p), c.stepHeight + 0.02f, 0.01f);
        } else {
            // Against the riser (or, for a step below the capsule's lower cap centre,
            // against its edge a little further on).
            EXPECT_GE(at.z, 3.0f - 0.5f - 0.02f - 0.01f);
            // For the 0.35 step the edge meets the round lower cap: it lies 0.17 below the cap
            // centre at 0.52, so the capsule stops about 0.49 before it, near z = 2.51, instead of
            // at 2.48.
            EXPECT_LT(at.z, 2.6f);
            EXPECT_NEAR(feetY(p), 0.02f, 0.01f);
        }
        EXPECT_TRUE(p.getComponent<CharacterController>()->isGrounded());
    }
}

TEST(ControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    for (float degrees : {25.0f, 60.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        PhysicsFixture f;
        makeFloor(f.scene());
        // A ramp rising along +z from z = 2.
        GameObject& ramp = f.scene().createObject("Ramp");
        const float a = degrees * kDeg2Rad;
        // Puts the lower edge of the top face at y = 0, z = 2: from there the centre is 5 up the
        // slope, half the length, and 0.5 down into the box, half the thickness. For 25 degrees
        // that gives y = 1.66 and z = 6.74.
        ramp.transform().setPosition({0, std::sin(a) * 5.0f - std::cos(a) * 0.5f,
                                      2 + std::cos(a) * 5.0f + std::sin(a) * 0.5f});
        ramp.transform().setEulerAngles({-degrees, 0, 0});
        ramp.addComponent<BoxCollider>(Vec3{4, 1, 10});
        GameObject& p = makePlayer(f.scene(), {0, 0, 0});
        f.seconds(3.0);
        // Only separates the two tested angles. At 25 degrees the walk can gain up to about 1.87
        // in height; at 60 the surface climbs 1.73 per unit, so staying under 0.35 means hardly
        // getting past the foot.
        if (degrees < 45)
            EXPECT_GT(feetY(p), 1.0f);
        else
            EXPECT_LT(feetY(p), 0.35f);
    }
}

class HitLog : public Component {
public:
    std::vector<ControllerHit> hits;
    void onControllerHit(const ControllerHit& h) override { hits.push_back(h); }
};

TEST(ControllerTest, ReportsWhatItTouchesWithTheMoveDirectionAndPushesNothing) {
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& crate = makeBox(f.scene(), "Crate", {0, 0.5f, 2.0f});
    auto& rb = crate.addComponent<Rigidbody>();
    rb.setMass(20);
    GameObject& p = makePlayer(f.scene(), {0, 0, 0}, {0, 0, 1}, 0.0f);
    auto& log = p.addComponent<HitLog>();
    f.seconds(1.0); // settle
    // The Walker presses on the floor each frame even at speed 0, so the settling time has already
    // filled the log. Clearing it leaves just the hits of the one move below.
    log.hits.clear();
    auto& cc = *p.getComponent<CharacterController>();
    const CollisionFlags flags = cc.move({0, -0.01f, 1.0f});
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Below));
    // Both pointers refer to elements of log.hits, so they must be read before time runs on, when
    // new hits may reallocate the vector.
    const ControllerHit* side = nullptr;
    const ControllerHit* ground = nullptr;
    for (const auto& h : log.hits) {
        if (&h.gameObject() == &crate) side = &h;
        if (h.gameObject().name() == "Floor") ground = &h;
        EXPECT_EQ(h.controller, &cc);
    }
    ASSERT_NE(side, nullptr);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(log.hits.size(), 2u) << "once per collider";
    EXPECT_NEAR(side->moveDirection.z, 1.0f, 1e-4f);
    EXPECT_NEAR(side->normal.z, -1.0f, 1e-2f);
    EXPECT_NEAR(side->point.z, 1.5f, 1e-2f);
    // The crate's face is at 1.5 and the capsule's front starts at 0.5, so it travels 0.98 of the
    // 1.0 asked for.
    EXPECT_NEAR(side->moveLength, 1.5f - 0.5f - 0.02f, 0.01f);
    EXPECT_EQ(side->rigidbody(), &rb);
    // The floor hit carries the downward direction, although the move as a whole was almost
    // entirely along z.
    EXPECT_NEAR(ground->moveDirection.y, -1.0f, 1e-4f);
    EXPECT_NEAR(p.transform().position().z, 1.5f - 0.52f, 0.01f);
    f.seconds(1.0);
    EXPECT_NEAR(crate.transform().position().z, 2.0f, 1e-3f) << "not pushed";
}

TEST(ControllerTest, EntersAndLeavesTriggerVolumes) {
    // Both TriggerLog components write here, so one list shows their order. Declared before the
    // fixture, it outlives the scene that holds pointers to it.
    std::vector<std::string> log;
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& shop = makeBox(f.scene(), "Shop", {0, 1, 5}, {4, 2, 2}, true);
    shop.addComponent<TriggerLog>(&log);
    GameObject& p = makePlayer(f.scene(), {0, 0, 0}, {0, 0, 1}, 2.0f);
    p.addComponent<TriggerLog>(&log);
    f.seconds(2.0); // reaches z = 4 (the zone starts at 3.5 with the radius)
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Shop enter Player");
    EXPECT_EQ(log[1], "Player enter Shop");
    f.seconds(2.0); // through the far side at 6
    EXPECT_EQ(log.back(), "Player exit Shop");
    // One enter and one exit for the whole walk: no repeats while the player is inside or at a
    // border.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shop exit Player"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shop enter Player"), 1);
}

TEST(ControllerTest, DisabledControllerNeitherMovesNorCollides) {
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& p = makePlayer(f.scene(), {0, 0, 0}, {0, 0, 1}, 0.0f);
    // Stops the per-frame moves, leaving the explicit move below as the only one.
    p.getComponent<Walker>()->setEnabled(false);
    auto& cc = *p.getComponent<CharacterController>();
    // The same ray is cast again after disabling; hitting here shows that the later miss comes
    // from the disabled controller and not from a badly aimed ray.
    EXPECT_EQ(&Physics::raycast(Vec3{0, 1, -3}, Vec3::forward())->gameObject(), &p);
    cc.setEnabled(false);
    const Vec3 before = p.transform().position();
    EXPECT_EQ(cc.move({0, 0, 1}), CollisionFlags::None);
    EXPECT_EQ(p.transform().position(), before);
    EXPECT_FALSE(Physics::raycast(Vec3{0, 1, -3}, Vec3::forward()));
    // A body falls through where the controller stands.
    GameObject& crate = makeBox(f.scene(), "Crate", {0, 3.5f, 0}, {0.5f, 0.5f, 0.5f});
    crate.addComponent<Rigidbody>();
    f.seconds(2.0);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
}

TEST(ControllerTest, BodiesLandOnAnEnabledController) {
    PhysicsFixture f;
    makeFloor(f.scene());
    makePlayer(f.scene(), {0, 0, 0}, {0, 0, 1}, 0.0f);
    GameObject& crate = makeBox(f.scene(), "Crate", {0, 3.5f, 0}, {0.5f, 0.5f, 0.5f});
    crate.addComponent<Rigidbody>();
    f.seconds(1.0);
    // The capsule's top is at about 2.02. Without it the crate would lie on the floor at 0.25
    // after about 0.8 s.
    EXPECT_GT(crate.transform().position().y, 2.0f);
}

} // namespace
