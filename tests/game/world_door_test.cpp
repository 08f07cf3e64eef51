#include <gtest/gtest.h>

#include "../support/navigation_helpers.h"
#include "../support/world_fixture.h"
#include "content/scene_parts.h"
#include "content/shop/hanging_sign.h"
#include "content/world/prop_parts.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/world/props.h"

using namespace Vellmora;
using testing_support::WorldFixture;

namespace {

/// A doorway of 1.2 x 2.3 m; its leaf leaves a 2 cm gap at each side.
constexpr engine::Vec2 kOpening{1.2f, 2.3f};
constexpr float kLeafWidth = 1.2f - 0.04f;

/// A wall along z = 0 with a doorway from x = 0 to the door's width, the door hung
/// at its left post facing +z, and a customer on the -z side.
void doorway(engine::Scene& s, engine::GameObject*& door, engine::NavMeshAgent*& customer) {
    const float w = kLeafWidth;
    testing_support::addFloor(s, 20, 20);
    testing_support::addBlock(s, "WallWest", {-5, 1.5f, 0}, {10, 3, 0.3f}, true);
    testing_support::addBlock(s, "WallEast", {w + 5, 1.5f, 0}, {10, 3, 0.3f}, true);
    engine::GameObject& hinge = s.createObject("Hinge");
    door = &content::props::buildDoor(s, hinge, "StoreDoor", engine::Color::white(), kOpening);
    customer = &testing_support::addAgent(s, "Customer", {w * 0.5f, 0, -5});
}

} // namespace

// A customer's way through a closed door is blocked; once the door is open the way
// is free and the customer walks through.
TEST(WorldDoor, AClosedDoorBlocksACustomersPath) {
    engine::GameObject* door = nullptr;
    engine::NavMeshAgent* customer = nullptr;
    WorldFixture f([&](engine::Scene& s) { doorway(s, door, customer); }, /*navigation=*/true);
    DoorScript& script = *door->getComponent<DoorScript>();
    const engine::Vec3 goal{kLeafWidth * 0.5f, 0, 5};
    f.seconds(1.5);

    ASSERT_TRUE(customer->setDestination(goal));
    EXPECT_EQ(customer->pathStatus(), engine::NavMeshPathStatus::Partial);
    f.seconds(4);
    EXPECT_LT(customer->transform().position().z, 0.0f) << "waits on its side of the door";

    script.TryToOpen();
    f.frames(1);
    EXPECT_EQ(customer->pathStatus(), engine::NavMeshPathStatus::Complete);
    EXPECT_TRUE(f.until(
        [&] {
            return testing_support::flatDistance(customer->transform().position(), goal) < 0.2f;
        },
        8));

    f.seconds(1.1);
    script.TryToOpen();
    ASSERT_TRUE(customer->setDestination({goal.x, 0, -5}));
    EXPECT_EQ(customer->pathStatus(), engine::NavMeshPathStatus::Partial) << "closed again";
}

// The leaf swings inwards about its hinge and comes back when the door closes.
TEST(WorldDoor, TheLeafSwingsInwardsAboutItsHinge) {
    engine::GameObject* door = nullptr;
    WorldFixture f([&](engine::Scene& s) {
        engine::GameObject& hinge = s.createObject("Hinge");
        hinge.transform().setPosition({2, 0, 5});
        door = &content::props::buildDoor(s, hinge, "StoreDoor", engine::Color::white(), kOpening);
    });
    DoorScript& script = *door->getComponent<DoorScript>();
    engine::Transform& leaf = *door->transform().find("Leaf");
    f.seconds(1.5);
    const engine::Vec3 farEdge{kLeafWidth, 1, 0};
    EXPECT_NEAR(leaf.transformPoint(farEdge).x, 2 + kLeafWidth, 1e-4f);

    script.TryToOpen();
    f.seconds(1.0);
    const engine::Vec3 open = leaf.transformPoint(farEdge);
    EXPECT_LT(open.z, 5 - 0.9f * kLeafWidth) << "swung inwards, away from +z";
    EXPECT_NEAR(leaf.position().x, 2, 1e-4f) << "the hinge stays put";

    f.seconds(0.2);
    script.TryToOpen();
    f.seconds(1.0);
    EXPECT_NEAR(leaf.transformPoint(farEdge).z, 5, 1e-3f);
}

// The store's door is found by the path others hang things on, and what hangs on its
// leaf (the open/closed sign) swings with it.
TEST(WorldDoor, TheStoreDoorsLeafCarriesTheHangingSign) {
    engine::GameObject* sign = nullptr;
    WorldFixture f([&](engine::Scene& s) {
        content::TownAnchors town;
        engine::GameObject& doorway = s.createObject("StoreDoorway");
        doorway.transform().setPositionAndRotation({4, 0, 7.5f}, engine::Quat::euler(0, 180, 0));
        town.storeDoorway = &doorway;
        content::buildWorldProps(s, town);
        sign = &content::buildHangingSign(s, town, {4, 1, 12});
    });
    engine::GameObject* leaf = f.scene().find("StoreDoor/Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NE(leaf->getComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(sign->transform().isChildOf(leaf->transform()));
    EXPECT_LT(sign->transform().position().z, 7.5f) << "on the street side";

    const engine::Vec3 closed = sign->transform().position();
    f.seconds(1.5);
    f.scene().find("StoreDoor")->getComponent<DoorScript>()->TryToOpen();
    f.seconds(1.0);
    EXPECT_GT(engine::distance(sign->transform().position(), closed), 0.5f)
        << "swung with the door";
}
