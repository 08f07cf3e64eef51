// Rigid bodies: falling, resting, forces, constraints, compounds, moves made in code,
// and refusal of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../support/physics_helpers.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"

using namespace engine;
using testing_support::makeBox;
using testing_support::makeFloor;
using testing_support::PhysicsFixture;

namespace {

// Runs rigid bodies for a set time or number of physics steps and compares their positions and
// velocities with values worked out by hand. Bodies are built from a collider plus a Rigidbody,
// and a step lasts 0.02 s, on which the step-counted expectations rest. The cases go from falling
// and constraints over force modes and teleports to bodies made of several colliders and colliders
// resized while resting. The last test feeds values that must be refused to setters and queries,
// and counts the warnings through a log sink.
void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(PhysicsBodies, FallingBoxComesToRestOnTheFloor) {
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& box = makeBox(f.scene(), "Crate", {0.3f, 4, -0.2f});
    box.transform().setEulerAngles({0, 20, 0});
    auto& rb = box.addComponent<Rigidbody>();
    f.seconds(0.5);
    // Free fall for 0.5 s covers about 1.23, down to 2.77. The bound of about 3.02 leaves room for
    // how the steps add up.
    EXPECT_LT(box.transform().position().y, 4.0f - 0.5f * 9.81f * 0.2f) << "it falls";
    f.seconds(3.5);
    // Rests at half its height, with x and z unchanged because it lands flat: the turn of 20
    // degrees is about the vertical axis.
    expectNear(box.transform().position(), {0.3f, 0.5f, -0.2f}, 0.02f);
    EXPECT_LT(rb.velocity().length(), 0.05f);
    EXPECT_LT(angleBetween(box.transform().rotation(), Quat::euler(0, 20, 0)), 1.0f);
}

TEST(PhysicsBodies, FrozenRotationStaysWhileTheFreeOneTurns) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        PhysicsFixture f;
        makeFloor(f.scene());
        // Half over a ledge: a free box tips over it.
        makeBox(f.scene(), "Ledge", {0, 1, 0}, {2, 2, 2});
        // The ledge's top is at 2 and its edge at x = 1. The crate starts 0.1 above it with its
        // centre 0.2 beyond the edge, so gravity alone already tips a free one.
        GameObject& box = makeBox(f.scene(), "Crate", {1.2f, 2.6f, 0});
        auto& rb = box.addComponent<Rigidbody>();
        if (frozen) rb.setConstraints(RigidbodyConstraints::FreezeRotation);
        // Given to both crates after the constraint is set, so the frozen one has to resist a
        // direct twist as well as the overhang.
        rb.addTorque({0, 0, 5}, ForceMode::Impulse);
        f.seconds(2.0);
        const float turned = angleBetween(box.transform().rotation(), Quat::identity());
        if (frozen)
            EXPECT_LT(turned, 0.01f);
        else
            EXPECT_GT(turned, 10.0f);
    }
}

TEST(PhysicsBodies, FrozenPositionAxisDoesNotMove) {
    PhysicsFixture f;
    GameObject& box = makeBox(f.scene(), "Crate", {0, 0, 0});
    auto& rb = box.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setConstraints(RigidbodyConstraints::FreezePositionX);
    // Pushes along the frozen axis and a free one together: x must stay at 0 while z still gets
    // its full speed, 2 for 10 steps of 0.02 s, thus 0.4.
    rb.addForce({5, 0, 2}, ForceMode::VelocityChange);
    f.physicsSteps(10);
    EXPECT_FLOAT_EQ(box.transform().position().x, 0.0f);
    EXPECT_NEAR(box.transform().position().z, 2.0f * 0.2f, 1e-3f);
}

// One row of the table: a single addForce call on a body of the given mass, and the velocity it
// must have after one step.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 input;
    Vec3 velocityAfterOneStep;
};

TEST(PhysicsBodies, ForceModesTable) {
    // Impulse gives 2 / 2 = 1 and a velocity change is taken as it is. The other two are scaled by
    // the step: 100 / 2 * 0.02 = 1 for a force and 10 * 0.02 = 0.2 for an acceleration.
    const ForceCase cases[] = {
        {"impulse divides by mass", ForceMode::Impulse, 2.0f, {2, 0, 0}, {1, 0, 0}},
        {"velocity change ignores mass", ForceMode::VelocityChange, 5.0f, {0, 3, 0}, {0, 3, 0}},
        {"force acts over one step", ForceMode::Force, 2.0f, {100, 0, 0}, {1, 0, 0}},
        {"acceleration ignores mass", ForceMode::Acceleration, 7.0f, {0, 0, 10}, {0, 0, 0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        GameObject& g = makeBox(f.scene(), "Body", {0, 10, 0});
        auto& rb = g.addComponent<Rigidbody>();
        // Gravity would add about 0.2 of downward speed in each step and spoil the exact
        // comparison.
        rb.setUseGravity(false);
        rb.setMass(c.mass);
        rb.addForce(c.input, c.mode);
        f.physicsSteps(1);
        expectNear(rb.velocity(), c.velocityAfterOneStep, 1e-4f);
        f.physicsSteps(1);
        // A force lasts one step only.
        expectNear(rb.velocity(), c.velocityAfterOneStep, 1e-4f);
    }
}

TEST(PhysicsBodies, MovesMadeInCodeTeleportBodies) {
    PhysicsFixture f;
    GameObject& dyn = makeBox(f.scene(), "Dynamic", {0, 10, 0});
    auto& rb = dyn.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({1, 0, 0});
    GameObject& kin = makeBox(f.scene(), "Kinematic", {5, 10, 0});
    kin.addComponent<Rigidbody>().setIsKinematic(true);
    f.physicsSteps(5);
    EXPECT_NEAR(dyn.transform().position().x, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(kin.transform().position().y, 10.0f) << "kinematic bodies do not fall";

    // Written to the transforms only, not through the bodies: the next step has to carry both
    // places over to the simulation.
    dyn.transform().setPosition({20, 0, 0});
    kin.transform().setPosition({30, 0, 0});
    f.physicsSteps(1);
    // The new place plus one step at the kept speed of 1, which is 20 + 0.02. A teleport that
    // cleared the velocity would stop at 20.
    EXPECT_NEAR(dyn.transform().position().x, 20.02f, 1e-4f) << "teleported, velocity kept";
    expectNear(rb.position(), dyn.transform().position(), 1e-5f);
    expectNear(kin.getComponent<Rigidbody>()->position(), {30, 0, 0}, 1e-5f);
    // The moved bodies are where rays find them.
    auto hit = Physics::raycast(Vec3{30, 5, 0}, Vec3::down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), &kin);
}

TEST(PhysicsBodies, CollidersOnChildrenArePartsOfTheBody) {
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& cart = f.scene().createObject("Cart");
    cart.transform().setPosition({0, 3, 0});
    // The body exists before its children get colliders, so those added later have to join it.
    auto& rb = cart.addComponent<Rigidbody>();
    // This position is in world space, while the right part's is local. Both come out 1 below the
    // cart, which starts at y = 3.
    GameObject& left = makeBox(f.scene(), "Left", {-1, 2, 0}, {1, 1, 1}, false, &cart.transform());
    GameObject& right = f.scene().createObject("Right", &cart.transform());
    right.transform().setLocalPosition({1, -1, 0});
    right.addComponent<SphereCollider>(0.5f);
    f.seconds(3.0);
    // Both parts rest on the floor: the body sits 1 above it.
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.03f);
    EXPECT_NEAR(left.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(left.getComponent<Collider>()->attachedRigidbody(), &rb);
    EXPECT_EQ(right.getComponent<Collider>()->attachedRigidbody(), &rb);
    auto hit = Physics::raycast(Vec3{1, 5, 0}, Vec3::down());
    ASSERT_TRUE(hit);
    // The hit names the child's own collider, while rigidbody() leads to the body on the parent.
    EXPECT_EQ(hit->collider, right.getComponent<Collider>());
    EXPECT_EQ(hit->rigidbody(), &rb);

    // Without its body the parts are static colliders where they are.
    rb.setEnabled(false);
    // The link is gone at once, before another step runs.
    EXPECT_EQ(left.getComponent<Collider>()->attachedRigidbody(), nullptr);
    f.seconds(0.5);
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.03f);
}

TEST(PhysicsBodies, SizeChangesAtRuntimeArePickedUp) {
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& box = makeBox(f.scene(), "Crate", {0, 0.5f, 0});
    box.addComponent<Rigidbody>();
    f.seconds(1.0);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    // The box is resting when it grows about its centre, so its bottom is suddenly 1 below the
    // floor. It has to be pushed out until its centre is at half the new height, 1.5.
    box.getComponent<BoxCollider>()->setSize({1, 3, 1});
    f.seconds(2.0);
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.03f);
    // World scale counts too.
    box.transform().setLocalScale({1, 0.5f, 1});
    // Scaling to half makes the height 3 * 0.5 = 1.5, which leaves the box hanging above the
    // floor. It must start falling again although it was at rest, and settles at 0.75.
    f.seconds(2.0);
    EXPECT_NEAR(box.transform().position().y, 0.75f, 0.03f);
}

// ---- bad input ---------------------------------------------------------------------

int g_warnings = 0;
// Counts warnings only; messages of other levels leave the count as it is.
void countingSink(log::Level level, std::string_view) {
    if (level == log::Level::Warning) ++g_warnings;
}

TEST(PhysicsBadInput, NonFiniteValuesAreRefusedWithOneLogLine) {
    PhysicsFixture f;
    makeFloor(f.scene());
    GameObject& g = makeBox(f.scene(), "Crate", {0, 0.5f, 0});
    auto& box = *g.getComponent<BoxCollider>();
    auto& rb = g.addComponent<Rigidbody>();
    GameObject& p = f.scene().createObject("Player");
    p.transform().setPosition({5, 1.1f, 0});
    auto& cc = p.addComponent<CharacterController>();
    // Lets the crate settle first, so that restAt is a place it keeps without outside influence.
    f.seconds(0.5);
    const Vec3 restAt = g.transform().position();
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();

    // Each action captures the test's objects by reference, so all cases work on the same scene. A
    // value wrongly accepted in one case would carry over into the later ones and the final
    // checks.
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // Besides NaN and infinity the table holds finite values that make no sense: a negative size,
    // a mass of zero and a ray without direction. Setters must leave the old value in place, and
    // queries must answer with no hit.
    const Case cases[] = {
        {"box size",
         [&] {
             box.setSize({1, nan, 1});
         }},
        {"negative box size",
         [&] {
             box.setSize({1, -1, 1});
         }},
        {"box center",
         [&] {
             box.setCenter({inf, 0, 0});
         }},
        {"force",
         [&] {
             rb.addForce({nan, 0, 0});
         }},
        {"torque",
         [&] {
             rb.addTorque({0, inf, 0});
         }},
        {"velocity",
         [&] {
             rb.setVelocity({0, 0, -inf});
         }},
        {"mass", [&] { rb.setMass(nan); }},
        {"zero mass", [&] { rb.setMass(0); }},
        {"controller move",
         [&] {
             cc.move({nan, 0, 0});
         }},
        {"controller radius", [&] { cc.setRadius(inf); }},
        {"ray origin",
         [&] {
             EXPECT_FALSE(Physics::raycast(Vec3{nan, 0, 0}, Vec3::down()));
         }},
        {"ray direction",
         [&] {
             EXPECT_FALSE(Physics::raycast(Vec3{0, 5, 0}, Vec3{0, inf, 0}));
         }},
        {"zero ray direction",
         [&] {
             EXPECT_TRUE(Physics::raycastAll(Vec3{0, 5, 0}, Vec3{}).empty());
         }},
        {"ray distance",
         [&] {
             EXPECT_FALSE(Physics::raycast(Vec3{0, 5, 0}, Vec3::down(), nan));
         }},
        {"sphere radius",
         [&] {
             EXPECT_FALSE(Physics::checkSphere(Vec3{0, 0.5f, 0}, nan));
         }},
        {"sphere center",
         [&] {
             EXPECT_TRUE(Physics::overlapSphere(Vec3{inf, 0, 0}, 1).empty());
         }},
        {"gravity",
         [&] {
             Physics::setGravity({0, nan, 0});
         }},
    };
    // Installed just before the loop and reset right after it, so messages from building the scene
    // are not counted.
    log::setSink(&countingSink);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from zero, so exactly one warning is asked of every call: neither
        // silence nor a repeat passes.
        g_warnings = 0;
        c.act();
        EXPECT_EQ(g_warnings, 1);
    }
    log::resetSink();
    // The values from before the loop are still there, so a refused call changes nothing.
    EXPECT_EQ(box.size(), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
    EXPECT_FLOAT_EQ(cc.radius(), 0.5f);
    EXPECT_TRUE(Physics::gravity().finite());
    // Runs on after all the bad input: a NaN that had slipped into the simulation would show up in
    // these positions.
    f.seconds(0.5);
    expectNear(g.transform().position(), restAt, 0.01f);
    EXPECT_TRUE(p.transform().position().finite());
}

} // namespace
