/*
 * Checks two users of animator parameters: a controller's state machine and a procedurally moved
 * biped. The state machine tests use clips that hold one constant x, so the object's local x shows
 * which state was applied, or the mix of two during a fade. The biped tests set the same kind of
 * parameters and measure how far limbs turn from rest. Both fixtures install the animation module
 * before adding components, and time passes through the engine fixture's frames() and seconds().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../support/animation_biped.h"
#include "../support/engine_fixture.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/procedural_biped.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Both keys carry the same x, so the clip gives that value at every time. The second key is there
// to give the clip its length. The empty path drives the animator's own object, which x() reads.
std::shared_ptr<AnimationClip> holdX(std::string name, float x, float seconds, WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), wrap);
    clip->position("", {{0.0f, {x, 0, 0}}, {seconds, {x, 0, 0}}});
    return clip;
}

struct AnimatorTest : ::testing::Test {
    testing_support::EngineFixture f;
    GameObject* obj = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        installAnimation(*f.eng);
        obj = &f.scene().createObject("Hands");
        animator = &obj->addComponent<Animator>();
    }
    float x() const { return obj->transform().localPosition().x; }
};

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
    animator->setFloat("Speed", 1.5f);
    animator->setInteger("Mood", 3);
    animator->setBool("Walking", true);
    EXPECT_EQ(animator->getFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->getInteger("Mood"), 3);
    EXPECT_TRUE(animator->getBool("Walking"));

    animator->setBool("Speed", true); // a float: refused
    animator->setFloat("Speed", NAN); // refused
    EXPECT_EQ(animator->getFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->getFloat("Nothing"), 0.0f);
    // Checked after the read above: getFloat() on an unknown name returns 0 and must not create
    // the parameter.
    EXPECT_FALSE(animator->hasParameter("Nothing"));

    animator->setTrigger("Pay");
    EXPECT_TRUE(animator->isTriggerSet("Pay"));
    // isTriggerSet() only looks, while consumeTrigger() returns the flag and clears it, so the
    // second call gets false.
    EXPECT_TRUE(animator->consumeTrigger("Pay"));
    EXPECT_FALSE(animator->consumeTrigger("Pay")) << "a trigger is used once";
    animator->setTrigger("Pay");
    animator->resetTrigger("Pay");
    EXPECT_FALSE(animator->consumeTrigger("Pay"));
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnce) {
    auto c = std::make_shared<AnimatorController>();
    // Idle is added first and is therefore the starting state. The empty `from` lets the Hammer
    // transition leave any state. The way back has no condition and waits for exit time 1, one
    // full pass of the 0.5 s clip.
    c->addState({.name = "Idle", .clip = holdX("Idle", 0, 1.0f, WrapMode::Loop)})
        .addState({.name = "Hammer", .clip = holdX("Hit", 5, 0.5f, WrapMode::Once)})
        .addTransition({.from = "",
                        .to = "Hammer",
                        .conditions = {{AnimatorCondition::Mode::If, "Hit"}},
                        .duration = 0.0f})
        .addTransition({.from = "Hammer", .to = "Idle", .duration = 0.0f, .exitTime = 1.0f});
    animator->setController(c);
    f.frames(2);
    EXPECT_TRUE(animator->isInState("Idle"));

    animator->setTrigger("Hit");
    // With a duration of 0, a single frame takes the transition and applies the new pose, so x is
    // already 5.
    f.frames(1);
    EXPECT_TRUE(animator->isInState("Hammer"));
    EXPECT_FALSE(animator->isTriggerSet("Hit")) << "the transition used it up";
    EXPECT_EQ(x(), 5.0f);
    // 0.55 s is about three frames more than the 0.5 s clip, enough for the exit time to be
    // reached.
    f.seconds(0.55);
    EXPECT_TRUE(animator->isInState("Idle")) << "back after the clip's end";
    // A trigger left set would send Idle back to Hammer through the any-state transition, and x
    // would become 5 again.
    f.seconds(1.0);
    EXPECT_TRUE(animator->isInState("Idle")) << "and it does not fire again";
    EXPECT_EQ(x(), 0.0f);
}

TEST_F(AnimatorTest, CrossfadeBlendsFromOneStateToTheNext) {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter({"Walking", AnimatorParameterType::Bool, 0.0f})
        .addState({.name = "Idle", .clip = holdX("Idle", 0, 1.0f, WrapMode::Loop)})
        .addState({.name = "Walk", .clip = holdX("Walk", 10, 1.0f, WrapMode::Loop)})
        .addTransition({.from = "Idle",
                        .to = "Walk",
                        .conditions = {{AnimatorCondition::Mode::If, "Walking"}},
                        .duration = 0.5f})
        .addTransition({.from = "Walk",
                        .to = "Idle",
                        .conditions = {{AnimatorCondition::Mode::IfNot, "Walking"}},
                        .duration = 0.5f});
    animator->setController(c);
    EXPECT_TRUE(animator->hasParameter("Walking")) << "declared by the controller";
    f.frames(1);
    animator->setBool("Walking", true);
    f.frames(1);
    EXPECT_TRUE(animator->isInTransition());
    // 0.25 s of the 0.5 s fade gives both states about half the weight: 0 * 0.5 + 10 * 0.5 = 5.
    f.seconds(0.25);
    EXPECT_NEAR(x(), 5.0f, 0.2f) << "half way through the fade";
    // 0.55 s in total is past the fade. Walk alone is applied now, so x can be compared exactly.
    f.seconds(0.3);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(x(), 10.0f);
}

TEST_F(AnimatorTest, SpeedParameterAndTimeScaleDriveStateTime) {
    auto c = std::make_shared<AnimatorController>();
    c->addState({.name = "Walk",
                 .clip = holdX("Walk", 1, 1.0f, WrapMode::Loop),
                 .speedParameter = "Speed"});
    animator->setController(c);
    animator->setFloat("Speed", 2.0f);
    f.seconds(1.0);
    // One second at speed 2 runs the 1 s clip twice. Normalized time counts whole loops and does
    // not wrap to 0; the tolerance covers one frame's step of 2/60.
    EXPECT_NEAR(animator->currentNormalizedTime(), 2.0f, 0.05f);
    f.eng->clock().setTimeScale(0.0f);
    const float held = animator->currentNormalizedTime();
    f.frames(60);
    EXPECT_EQ(animator->currentNormalizedTime(), held);
}

// ---- the procedural rig ----------------------------------------------------------

struct AnimationBipedTest : ::testing::Test {
    testing_support::EngineFixture f;
    testing_support::TestBiped c;
    void SetUp() override {
        installAnimation(*f.eng);
        c = testing_support::makeTestBiped(f.scene());
    }
    // The result of find() is dereferenced directly, so the path must name an existing limb below
    // the root.
    Transform& limb(const char* path) { return *c.root->transform().find(path); }
    /// Largest angle a limb turns from its rest rotation (identity here) over `seconds`.
    float swing(const char* path, double seconds) {
        // The largest angle is kept over every frame, because a swinging limb passes through its
        // rest rotation and a single reading could catch it there. Calling this moves the engine
        // on by `seconds`.
        float most = 0.0f;
        const double end = f.eng->clock().time() + seconds;
        while (f.eng->clock().time() < end) {
            f.frames(1);
            most = std::max(most, angleBetween(limb(path).localRotation(), Quat::identity()));
        }
        return most;
    }
};

TEST_F(AnimationBipedTest, SpeedSetsTheStride) {
    struct Case {
        float speed;
        float minLeg, maxLeg; // degrees of hip swing
    };
    // Starts below zero so that the standing case, whose swing may be exactly 0, still passes the
    // "greater than previous" check.
    float previous = -1.0f;
    for (const Case k :
         {Case{0.0f, 0.0f, 1.0f}, Case{0.8f, 10.0f, 20.0f}, Case{2.0f, 30.0f, 45.0f}}) {
        SCOPED_TRACE(k.speed);
        c.animator->setFloat("Speed", k.speed);
        f.seconds(1.0); // let the smoothed speed settle
        const float leg = swing("Hips/UpperLegL", 2.0);
        EXPECT_GE(leg, k.minLeg);
        EXPECT_LE(leg, k.maxLeg);
        EXPECT_GT(leg, previous);
        previous = leg;
    }
    // The body bobs while walking and the arms swing against the legs.
    const float arm = swing("Hips/Torso/UpperArmR", 1.0);
    // Speed is still 2.0 here, left over from the last case of the loop.
    EXPECT_GT(arm, 15.0f);
    // The hips rest at height 1, so the bob may lower them but not lift them above that.
    EXPECT_LT(limb("Hips").localPosition().y, 1.0f + 1e-6f);
}

TEST_F(AnimationBipedTest, StandingStillBreathesWithoutSwingingTheLegs) {
    f.seconds(0.5);
    // Speed was never set and reads as 0, so what turns the torso here is the idle motion.
    const float torso = swing("Hips/Torso", 4.0);
    EXPECT_GT(torso, 0.5f) << "idle motion";
    EXPECT_LT(torso, 5.0f);
    EXPECT_LT(swing("Hips/UpperLegR", 1.0), 0.1f);
}

TEST_F(AnimationBipedTest, GestureTriggerPlaysOnceAndBlendsBack) {
    f.frames(5);
    c.animator->setTrigger("Wave");
    f.frames(1);
    EXPECT_FALSE(c.animator->isTriggerSet("Wave")) << "the rig used it";
    EXPECT_TRUE(c.biped->isGesturing());
    f.seconds(0.8);
    EXPECT_GT(angleBetween(limb("Hips/Torso/UpperArmR").localRotation(), Quat::identity()), 100.0f)
        << "the arm is up";
    // Two seconds after the trigger, the gesture must be over. The swing measured next would also
    // catch a replay, and its 3 degree limit leaves room for idle motion.
    f.seconds(1.2);
    EXPECT_FALSE(c.biped->isGesturing());
    EXPECT_LT(swing("Hips/Torso/UpperArmR", 2.0), 3.0f) << "back down, and not again";
}

TEST_F(AnimationBipedTest, NewGestureTakesOverFromTheRunningOne) {
    c.biped->playGesture("Wave");
    f.seconds(0.6);
    EXPECT_NEAR(c.biped->gestureWeight(), 1.0f, 1e-4f);
    c.animator->setTrigger("Pay");
    // 40 frames are two thirds of a second. The weight is checked in each one, so a short peak
    // while Pay replaces Wave cannot slip by.
    for (int i = 0; i < 40; ++i) {
        f.frames(1);
        EXPECT_LE(c.biped->gestureWeight(), 1.3f);
    }
    f.seconds(0.5);
    EXPECT_TRUE(c.biped->isGesturing()) << "Pay plays on after Wave faded";
    EXPECT_FALSE(c.biped->playGesture("Juggle"));
    EXPECT_FALSE(f.scene().createObject("Bare").addComponent<ProceduralBiped>().hasGesture("Wave"))
        << "a biped knows only the gestures it was given";
}

TEST_F(AnimationBipedTest, TimeScaleZeroFreezesTheRig) {
    c.animator->setFloat("Speed", 1.5f);
    f.seconds(0.7);
    f.eng->clock().setTimeScale(0.0f);
    // Taken in mid-stride, so any further advance of the walk would change the rotation and fail
    // the exact comparison.
    const Quat leg = limb("Hips/UpperLegL").localRotation();
    f.frames(60);
    EXPECT_EQ(limb("Hips/UpperLegL").localRotation(), leg);
}

TEST_F(AnimationBipedTest, DisablingTheRigStandsTheCharacterStraight) {
    c.animator->setFloat("Speed", 1.5f);
    f.seconds(0.7);
    // No frame runs between this call and the checks: disabling must itself put the limbs back to
    // their rest pose.
    c.biped->setEnabled(false);
    EXPECT_EQ(limb("Hips/UpperLegL").localRotation(), Quat::identity());
    EXPECT_EQ(limb("Hips").localPosition(), (Vec3{0, 1.0f, 0}));
}

TEST_F(AnimationBipedTest, CopiesAnimateTheirOwnLimbs) {
    GameObject& copy = instantiate(*c.root);
    copy.getComponent<Animator>()->setFloat("Speed", 2.0f);
    f.seconds(1.0);
    // Looks the leg up under the given root, so the same measure serves both the copy and the
    // original.
    const auto bent = [](GameObject& root) {
        return angleBetween(root.transform().find("Hips/UpperLegL")->localRotation(),
                            Quat::identity());
    };
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        f.frames(1);
        most = std::max(most, bent(copy));
        // If the copy's rig still pointed at the original's limbs, this leg would bend and the
        // copy's would stay straight.
        EXPECT_LT(bent(*c.root), 1.0f) << "the original stands";
    }
    EXPECT_GT(most, 20.0f);
}

} // namespace
