/*
 * Checks when a walking body may shove a light crate, and that a shaken prop's wobble fades out.
 * The two crate tests share PushScene, which builds the world and lets the crate settle; each then
 * records where the crate is, moves the body frame by frame, waits half a second and compares
 * positions. The wobble test needs no floor or player and measures its prop's distance from the
 * rest point instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../support/physics_helpers.h"
#include "../support/world_fixture.h"
#include "engine/physics/rigidbody.h"
#include "game/world/props.h"

using namespace Vellmora;
using testing_support::WorldFixture;

namespace {

// Must differ from 0, the layer that stands for "not pushable" below.
constexpr int kCrateLayer = 9;

struct PushScene {
    engine::CharacterController* body = nullptr;
    BasicRigidBodyPush* push = nullptr;
    engine::GameObject* crate = nullptr;
    // Owns the world the raw pointers above point into, so they are good only while it lives.
    std::unique_ptr<WorldFixture> f;

    explicit PushScene(engine::Vec3 bodyAt) {
        f = std::make_unique<WorldFixture>([&](engine::Scene& s) {
            testing_support::makeFloor(s);
            engine::GameObject& player = s.createObject("Player");
            player.setTag("Player");
            player.transform().setPosition(bodyAt);
            body = &player.addComponent<engine::CharacterController>(0.35f, 1.8f,
                                                                     engine::Vec3{0, 0.9f, 0});
            push = &player.addComponent<BasicRigidBodyPush>();
            push->canPush = true;
            push->pushLayers = engine::LayerMask::of(kCrateLayer);
            crate = &testing_support::makeBox(s, "Crate", {0, 0.25f, 1.2f}, {0.5f, 0.5f, 0.5f});
            crate->setLayer(kCrateLayer);
            crate->addComponent<engine::Rigidbody>().setMass(0.5f);
        });
        f->seconds(0.5); // the crate settles
    }
    engine::Vec3 crateAt() const { return crate->transform().position(); }
    // The step is a distance per frame, not a speed: 30 frames of 0.05 ask for 1.5 units.
    void move(engine::Vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            body->move(step);
            f->frames(1);
        }
    }
};

} // namespace

// Walking into a light crate on a push layer nudges it along the floor; with pushing
// off, or the crate on another layer, it stays.
TEST(WorldPush, WalkingIntoALightCrateNudgesIt) {
    // The crate moves only with both flags set; each other row turns off just one, so a failure
    // names the condition that was ignored.
    struct Case {
        bool canPush;
        bool onPushLayer;
        bool moves;
    };
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.canPush << c.onPushLayer);
        PushScene s({0, 0.02f, 0});
        s.push->canPush = c.canPush;
        if (!c.onPushLayer) s.crate->setLayer(0);
        const engine::Vec3 start = s.crateAt();
        // Asks for 1.5 units towards a crate centred 1.2 away, so the body is sure to meet it.
        s.move({0, 0, 0.05f}, 30);
        s.f->seconds(0.5);
        const engine::Vec3 moved = s.crateAt() - start;
        EXPECT_EQ(moved.z > 0.05f, c.moves);
        EXPECT_LT(std::fabs(moved.y), 0.05f) << "horizontal only";
    }
}

// The body starts above the crate and is asked to sink 1.5 while drifting 0.45 along x, so contact
// comes from above with some sideways motion in it.
TEST(WorldPush, LandingOnACrateDoesNotPushIt) {
    PushScene s({0, 1.0f, 1.2f});
    const engine::Vec3 start = s.crateAt();
    s.move({0.015f, -0.05f, 0}, 30); // coming down at a slant
    s.f->seconds(0.5);
    EXPECT_GT(s.body->transform().position().y, 0.4f) << "stands on the crate";
    const engine::Vec3 moved = s.crateAt() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.01f);
}

// A wobble starts at a tenth of a unit and dies away, around where the prop rests.
TEST(WorldPush, AWobbleDiesAwayAroundTheRestPosition) {
    ShakableObject* prop = nullptr;
    WorldFixture f([&](engine::Scene& s) {
        engine::GameObject& g = s.createObject("Sign");
        g.transform().setPosition({2, 3, 4});
        prop = &g.addComponent<ShakableObject>();
    });
    f.frames(1);
    prop->Shake();
    EXPECT_FLOAT_EQ(std::fabs(prop->amount), 0.1f);
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        // The largest offset over 30 frames is kept, since a single frame may catch the prop near
        // its rest point.
        furthest = std::max(furthest, engine::distance(prop->transform().position(), {2, 3, 4}));
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LT(furthest, 0.16f);
    f.frames(400);
    EXPECT_LT(engine::distance(prop->transform().position(), {2, 3, 4}), 1e-3f);
    EXPECT_NE(prop->amount, 0.0f) << "it never quite stops";
}
