/*
 * Pins down the axis and angle conventions of the quaternion type, then the behaviour of
 * transforms in a scene hierarchy. Positive yaw turns forward to the right, positive pitch looks
 * down, and angles are in degrees. The transform tests build small hierarchies in a fixture's
 * scene and compare world values, which are derived through the parents, with local ones worked
 * out by hand. The last test sets the same poses on two equal arms, one call per bone against one
 * batch call, and counts the notifications.
 */
#include <gtest/gtest.h>

#include "../support/engine_fixture.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"

using namespace engine;

namespace {

// The tolerance applies to each component on its own, so two vectors that pass may lie a little
// further apart than eps.
void expectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Compares by angle and not by component, because q and -q are the same rotation with opposite
// numbers.
bool sameRotation(const Quat& a, const Quat& b) {
    return angleBetween(a, b) < 0.01f;
}

TEST(Conventions, YawNinetyTurnsForwardIntoRight) {
    expectVec(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectVec(Quat::euler(0, 90, 0) * Vec3::right(), Vec3::back());
    // Positive pitch looks down (forward tips towards -y).
    expectVec(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
}

TEST(Conventions, EulerOrderIsRollThenPitchThenYaw) {
    const Quat q = Quat::euler(30, 40, 50);
    // The product applies from right to left: roll 50 about forward first, then pitch 30, then yaw
    // 40. Three different angles are used so that a swapped order gives another rotation.
    const Quat composed = Quat::angleAxis(40, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) *
                          Quat::angleAxis(50, Vec3::forward());
    EXPECT_TRUE(sameRotation(q, composed));
}

struct EulerCase {
    Vec3 in;
    Vec3 out;
};

TEST(Conventions, EulerAnglesReadBackInZeroTo360) {
    // Angles wrap by whole turns: 361 reads back as 1, -90 as 270, -45 as 315 and 720 as 0. The
    // pitches stay clear of 90 degrees, where yaw and roll can no longer be told apart.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{0, 361, 0}, {0, 1, 0}},     {{0, -90, 0}, {0, 270, 0}},
        {{-30, 0, 0}, {330, 0, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 720, -45}, {0, 0, 315}},
    };
    for (const auto& c : cases) {
        const Vec3 e = Quat::euler(c.in).eulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectVec(e, c.out, 1e-2f);
        // Needed beside the comparison above, whose tolerance would let -0.005 pass for 0.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    EXPECT_TRUE(sameRotation(Quat::euler(0, 361, 0), Quat::euler(0, 1, 0)));
}

TEST(Conventions, LookRotationAndSlerp) {
    const Quat q = Quat::lookRotation({1, 0, 0});
    expectVec(q * Vec3::forward(), Vec3::right());
    expectVec(q * Vec3::up(), Vec3::up());
    // Straight up or down still gives a valid rotation.
    expectVec(Quat::lookRotation({0, 1, 0}) * Vec3::forward(), Vec3::up());
    // 350 is the same heading as -10, so halfway from 10 is 0.
    const Quat a = Quat::euler(0, 10, 0), b = Quat::euler(0, 350, 0);
    // The shorter arc goes through 0, not 180.
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), Quat::identity()));
    EXPECT_TRUE(sameRotation(slerp(a, b, 2.0f), b)); // t is clamped
}

TEST(TransformTest, ParentingKeepsOrResetsWorldPlacement) {
    testing_support::EngineFixture f;
    Scene& s = f.scene();
    GameObject& parent = s.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = s.createObject("Child");
    child.transform().setPosition({10, 0, 5});

    // True keeps the world position and recomputes the local one. The offset from the parent is
    // (0, 0, 5); undoing the yaw of 90 gives (-5, 0, 0), and dividing by the scale of 2 gives
    // (-2.5, 0, 0).
    child.transform().setParent(&parent.transform(), true);
    expectVec(child.transform().position(), {10, 0, 5});
    expectVec(child.transform().localPosition(), {-2.5f, 0, 0});

    GameObject& other = s.createObject("Other");
    other.transform().setLocalPosition({1, 0, 0});
    // False keeps the local values, so the object moves in the world: (1, 0, 0) is scaled to (2,
    // 0, 0), turned to (0, 0, -2) and added to the parent's (10, 0, 0).
    other.transform().setParent(&parent.transform(), false);
    expectVec(other.transform().localPosition(), {1, 0, 0});
    expectVec(other.transform().position(), {10, 0, -2});
    expectVec(other.transform().forward(), Vec3::right());

    // Moving the parent moves the children and bumps their version.
    const auto v = other.transform().version();
    parent.transform().setPosition({0, 0, 0});
    expectVec(other.transform().position(), {0, 0, -2});
    EXPECT_GT(other.transform().version(), v);

    // A parent cannot become the child of its own child.
    parent.transform().setParent(&other.transform());
    // The refused call leaves the hierarchy as it was, so the path lookup below still finds the
    // object under its parent.
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(s.find("Parent/Other"), &other);
}

TEST(TransformTest, RefusesNonFiniteValues) {
    testing_support::EngineFixture f;
    GameObject& g = f.scene().createObject("G");
    // A valid position goes in first, so a refusal shows as this value surviving.
    g.transform().setPosition({1, 2, 3});
    g.transform().setPosition({std::nanf(""), 0, 0});
    // One bad component refuses the whole vector; the scale stays at its default of 1 on all axes.
    g.transform().setLocalScale({1, INFINITY, 1});
    // All zeros are finite numbers but no rotation, and normalising them would divide by zero.
    g.transform().setRotation({0, 0, 0, 0});
    expectVec(g.transform().position(), {1, 2, 3});
    expectVec(g.transform().localScale(), {1, 1, 1});
    EXPECT_TRUE(g.transform().rotation().finite());
}

/// Counts what a transform is told.
struct Told final : TransformObserver {
    int changes = 0;
    void transformChanged() override { ++changes; }
};

TEST(TransformTest, SettingPosesAtOnceMovesLikeSettingEachAndTellsEachTransformOnce) {
    // Two twin arms: root > upper > lower > hand, and a loose object beside them. One
    // arm is set bone by bone, the other at once.
    testing_support::EngineFixture f;
    struct Arm {
        Transform *root, *upper, *lower, *hand;
    };
    auto arm = [&](const char* name) {
        GameObject& root = f.scene().createObject(name);
        GameObject& upper = f.scene().createObject("Upper", &root.transform());
        GameObject& lower = f.scene().createObject("Lower", &upper.transform());
        GameObject& hand = f.scene().createObject("Hand", &lower.transform());
        upper.transform().setLocalPosition({0, 1, 0});
        lower.transform().setLocalPosition({0, 1, 0});
        hand.transform().setLocalPosition({0, 0.5f, 0});
        return Arm{&root.transform(), &upper.transform(), &lower.transform(), &hand.transform()};
    };
    // Both arms start equal, so afterwards the one set bone by bone serves as the expected result
    // for the other.
    const Arm each = arm("Each"), once = arm("Once");
    Transform& loose = f.scene().createObject("Loose").transform();
    for (const Arm& a : {each, once})
        expectVec(a.hand->position(), {0, 2.5f, 0}); // read: nothing is left marked

    Told hand, lower, looseTold;
    // The observers join after the setup and the first read, so their counts cover the batch call
    // alone.
    once.hand->addObserver(hand);
    once.lower->addObserver(lower);
    loose.addObserver(looseTold);
    const std::uint64_t handVersion = once.hand->version();
    const Quat bend = Quat::euler(0, 0, 90), twist = Quat::euler(0, 45, 0);
    const Vec3 nan{std::nanf(""), 0, 0};

    // The lower bone's position is refused (not finite), its rotation is kept.
    each.upper->setLocalPosition({0, 2, 0});
    each.upper->setLocalRotation(bend);
    each.lower->setLocalPosition(nan);
    each.lower->setLocalRotation(twist);
    // The child is listed before its parent, so the result must not depend on parents coming
    // first. With the upper bone at (0, 2, 0) and bent by 90 degrees, the lower one lands at (-1,
    // 2, 0) and the hand at (-1.5, 2, 0).
    const LocalPose poses[] = {{once.lower, nan, twist}, {once.upper, {0, 2, 0}, bend}};
    Transform::setLocalPoses(poses);

    const std::pair<Transform*, Transform*> twins[] = {
        {once.upper, each.upper}, {once.lower, each.lower}, {once.hand, each.hand}};
    for (const auto& [t, twin] : twins) {
        SCOPED_TRACE(t->gameObject().name());
        expectVec(t->localPosition(), twin->localPosition());
        expectVec(t->position(), twin->position());
        EXPECT_TRUE(sameRotation(t->rotation(), twin->rotation()));
    }
    EXPECT_NE(once.hand->version(), handVersion) << "moved through its parents";
    EXPECT_EQ(hand.changes, 1) << "under both bones set, told once";
    // The lower bone is affected twice, by its own pose and by its parent's, and still hears of it
    // once.
    EXPECT_EQ(lower.changes, 1);
    EXPECT_EQ(looseTold.changes, 0);
    // The observers are declared after the fixture and so are destroyed before it; they are taken
    // off while both sides still exist.
    once.hand->removeObserver(hand);
    once.lower->removeObserver(lower);
    loose.removeObserver(looseTold);
}

} // namespace
