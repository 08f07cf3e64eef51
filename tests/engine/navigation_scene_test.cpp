/*
 * Covers how agents and meshes come and go with their objects and scenes. Copies made from a
 * template walk independently, a floor spanning many tiles stays walkable throughout, and loading
 * another scene replaces the mesh. Navigation may also be installed after a scene has loaded, in
 * which case it takes on the agents, obstacles and geometry already there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../support/engine_fixture.h"
#include "../support/navigation_helpers.h"

using namespace engine;
using testing_support::addAgent;
using testing_support::addBlock;
using testing_support::addBoxObstacle;
using testing_support::addFloor;
using testing_support::addRoomWithDoor;
using testing_support::flatDistance;
using testing_support::LogCapture;
using testing_support::NavFixture;

namespace {

TEST(NavigationAgent, TemplateCopiesWalkOnTheirOwn) {
    NavFixture f([](Scene& s) { addFloor(s, 20, 20); });
    GameObject& tpl = f.scene().createTemplate("Customer");
    NavMeshAgent& proto = tpl.addComponent<NavMeshAgent>();
    // Set on the template before copying; both copies must start out with these values.
    proto.setSpeed(2);
    proto.setStoppingDistance(0.5f);
    GameObject& one = instantiate(tpl, {-5, 0, -5}, Quat::identity());
    GameObject& two = instantiate(tpl, {5, 0, -5}, Quat::identity());
    NavMeshAgent& a = *one.getComponent<NavMeshAgent>();
    NavMeshAgent& b = *two.getComponent<NavMeshAgent>();
    EXPECT_EQ(a.speed(), 2.0f);
    EXPECT_EQ(b.stoppingDistance(), 0.5f);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(b.isOnNavMesh());
    EXPECT_FALSE(proto.isOnNavMesh()); // templates never walk

    ASSERT_TRUE(a.setDestination({-5, 0, 5}));
    ASSERT_TRUE(b.setDestination({5, 0, 5}));
    // Destroyed while both have somewhere to go: the other agent must keep its own path. The
    // reference to the first agent must not be used from here on.
    destroy(one);
    f.seconds(8);
    // The stopping distance copied from the template makes it halt 0.5 short of its goal.
    EXPECT_NEAR(flatDistance(two.transform().position(), {5, 0, 5}), 0.5f, 0.15f);
    EXPECT_TRUE(b.hasPath());
}

TEST(NavigationScenes, AFloorWiderThanManyTilesIsWalkableAllOver) {
    // Its sides lie in the outer tiles only; the tiles in between see no triangle of it.
    for (const float size : {20.0f, 40.0f, 70.0f}) {
        SCOPED_TRACE(size);
        NavFixture f([size](Scene& s) { addFloor(s, size, size); });
        // Samples every 2.5 from 1 inside one edge to 1.5 inside the other, clear of the border
        // that is eroded by the agent radius. For size 20 that is -9 to 8.5, or 64 points. The
        // small search distance of 0.3 keeps a hole from being hidden by walkable ground next to
        // it.
        for (float z = -size / 2 + 1; z < size / 2; z += 2.5f)
            for (float x = -size / 2 + 1; x < size / 2; x += 2.5f)
                ASSERT_TRUE(NavMesh::samplePosition({x, 0, z}, 0.3f)) << x << ", " << z;
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::calculatePath({-size / 2 + 1, 0, 0}, {size / 2 - 1, 0, 0}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    }
}

TEST(NavigationScenes, EachLoadedSceneGetsItsOwnMesh) {
    auto eng = std::make_unique<Engine>(EngineConfig{});
    installNavigation(*eng);
    eng->scenes().registerScene("West", [](Scene& s) {
        addBlock(s, "Floor", {-50, -0.1f, 0}, {20, 0.2f, 20});
    });
    eng->scenes().registerScene("East", [](Scene& s) {
        addBlock(s, "Floor", {50, -0.1f, 0}, {20, 0.2f, 20});
    });
    // Index 0 is the scene registered first, the western one.
    eng->scenes().loadImmediately(0);
    EXPECT_TRUE(NavMesh::samplePosition({-50, 0, 0}, 1).has_value());
    eng->scenes().loadScene("East");
    // The requested load takes effect during the step, so the mesh is checked only after it.
    eng->step();
    EXPECT_FALSE(NavMesh::samplePosition({-50, 0, 0}, 1).has_value());
    EXPECT_TRUE(NavMesh::samplePosition({50, 0, 0}, 1).has_value());
}

TEST(NavigationScenes, InstallingAfterTheSceneLoadedTakesItsComponentsOn) {
    // The plain engine fixture loads its scene before any module exists.
    testing_support::EngineFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        addBoxObstacle(s, "Crate", {0, 0.5f, 0}, {2, 1, 19.9f});
        addAgent(s, "Walker", {-5, 0, 3});
    });
    // Has to build the mesh and adopt the existing components in this one call; no frame is
    // stepped before the checks.
    installNavigation(*f.eng);
    EXPECT_TRUE(NavMesh::hasMesh());
    NavMeshAgent& a = *f.scene().find("Walker")->getComponent<NavMeshAgent>();
    EXPECT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.setDestination({5, 0, 3}));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial); // the crate carves already
}

} // namespace
