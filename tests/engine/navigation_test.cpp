#include <gtest/gtest.h>

#include <cmath>

#include "../support/navigation_helpers.h"

using namespace engine;
using testing_support::addAgent;
using testing_support::addBlock;
using testing_support::addBoxObstacle;
using testing_support::addFloor;
using testing_support::flatDistance;
using testing_support::LogCapture;
using testing_support::NavFixture;

namespace {

/// A 20 x 20 m room split by a wall along x = 0 with a 1.6 m gap at z = 0 (the
/// doorway), and a door obstacle filling the gap.
void roomWithDoor(Scene& s) {
    addFloor(s, 20, 20);
    addBlock(s, "WallSouth", {0, 1.5f, -5.4f}, {0.3f, 3, 9.2f}, true);
    addBlock(s, "WallNorth", {0, 1.5f, 5.4f}, {0.3f, 3, 9.2f}, true);
    addBoxObstacle(s, "Door", {0, 1, 0}, {0.2f, 2, 1.6f});
}

TEST(NavigationAgent, ReachesItsDestinationAndKeepsItsPath) {
    const float stopping[] = {0.0f, 1.5f};
    for (float sd : stopping) {
        SCOPED_TRACE(sd);
        NavFixture f([](Scene& s) {
            addFloor(s, 20, 20);
            addAgent(s, "Walker", {-6, 0, -6});
        });
        NavMeshAgent& a = *f.scene().find("Walker")->getComponent<NavMeshAgent>();
        a.setStoppingDistance(sd);
        const Vec3 goal{6, 0, 5};
        ASSERT_TRUE(a.setDestination(goal));
        EXPECT_TRUE(a.hasPath());
        EXPECT_FALSE(a.pathPending());
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_NEAR(a.remainingDistance(), flatDistance({-6, 0, -6}, goal), 0.05f);

        f.seconds(8);
        const Vec3 at = a.transform().position();
        EXPECT_NEAR(flatDistance(at, goal), sd, 0.15f);
        EXPECT_TRUE(a.hasPath());
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_NEAR(a.remainingDistance(), sd, 0.15f);
        EXPECT_TRUE(!a.pathPending() && a.remainingDistance() <= a.stoppingDistance() + 0.15f);
        EXPECT_LT(a.velocity().length(), 0.05f);
        // It walked: the transform faces the way it went (towards +x, +z).
        EXPECT_GT(dot(a.transform().forward(), (goal - Vec3{-6, 0, -6}).normalized()), 0.9f);

        a.resetPath();
        EXPECT_FALSE(a.hasPath());
        EXPECT_EQ(a.remainingDistance(), 0.0f);
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Invalid);
    }
}

TEST(NavigationPath, ClosedDoorMakesThePathPartialOpenDoorCompletesIt) {
    NavFixture f(roomWithDoor);
    NavMeshObstacle& door = *f.scene().find("Door")->getComponent<NavMeshObstacle>();
    const Vec3 from{-6, 0, 0}, to{6, 0, 0};
    const auto frame = f.eng->clock().frameCount();

    NavMeshPath p;
    ASSERT_TRUE(NavMesh::calculatePath(from, to, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
    EXPECT_LT(p.corners.back().x, 0.0f); // as close as it gets: this side of the door

    door.setEnabled(false);
    ASSERT_TRUE(NavMesh::calculatePath(from, to, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Complete);
    EXPECT_LT(flatDistance(p.corners.back(), to), 0.05f);

    door.setEnabled(true);
    ASSERT_TRUE(NavMesh::calculatePath(from, to, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
    EXPECT_EQ(f.eng->clock().frameCount(), frame); // all within one frame
}

TEST(NavigationPath, AgentWaitsAtTheClosedDoorAndGoesOnOnceItOpens) {
    NavFixture f([](Scene& s) {
        roomWithDoor(s);
        addAgent(s, "Customer", {-6, 0, 2});
    });
    NavMeshAgent& a = *f.scene().find("Customer")->getComponent<NavMeshAgent>();
    NavMeshObstacle& door = *f.scene().find("Door")->getComponent<NavMeshObstacle>();
    const Vec3 goal{6, 0, 2};
    ASSERT_TRUE(a.setDestination(goal));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
    f.seconds(6);
    EXPECT_LT(a.transform().position().x, 0.0f);
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 0}), 1.5f); // at the door

    door.setEnabled(false);
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial); // until the mesh is next used
    f.frames(1);
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }, 8));
}

/// Whether a world point lies inside an obstacle's own footprint (no agent margin).
bool insideFootprint(const NavMeshObstacle& o, Vec3 p) {
    const Vec3 local = o.transform().inverseTransformPoint(p) - o.center();
    const Vec3 s = o.transform().lossyScale();
    if (o.shape() == NavMeshObstacle::Shape::Cylinder)
        return Vec2{local.x * s.x, local.z * s.z}.length() < o.radius() * s.x;
    return std::fabs(local.x) < o.size().x * 0.5f && std::fabs(local.z) < o.size().z * 0.5f;
}

/// Samples the path every 5 cm; true when no sample is inside the footprint.
bool pathAvoids(const NavMeshPath& p, const NavMeshObstacle& o) {
    for (std::size_t i = 1; i < p.corners.size(); ++i) {
        const Vec3 a = p.corners[i - 1], b = p.corners[i];
        const int steps = std::max(1, static_cast<int>(distance(a, b) / 0.05f));
        for (int k = 0; k <= steps; ++k) {
            Vec3 q = lerp(a, b, static_cast<float>(k) / static_cast<float>(steps));
            q.y = o.transform().position().y;
            if (insideFootprint(o, q)) return false;
        }
    }
    return true;
}

TEST(NavigationObstacle, PlacedObstaclesAreRoutedAroundAndFollowTheirObject) {
    struct Case {
        const char* name;
        std::function<void(NavMeshObstacle&)> shape;
        float yaw;
    };
    const Case cases[] = {
        {"box", [](NavMeshObstacle& o) { o.setBox({}, {2, 1, 4}); }, 0},
        {"cylinder", [](NavMeshObstacle& o) { o.setCylinder({}, 1.5f, 1); }, 0},
        {"long box turned 45 degrees", [](NavMeshObstacle& o) { o.setBox({}, {8, 1, 0.4f}); }, 45},
        {"long box turned -45 degrees", [](NavMeshObstacle& o) { o.setBox({}, {8, 1, 0.4f}); }, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavFixture f([](Scene& s) { addFloor(s, 20, 20); });
        const Vec3 from{-6, 0, 0}, to{6, 0, 0};
        NavMeshPath p;
        ASSERT_TRUE(NavMesh::calculatePath(from, to, p));
        ASSERT_EQ(p.corners.size(), 2u);

        NavMeshObstacle& o = addBoxObstacle(f.scene(), "Shelf", {0, 0.5f, 0}, {1, 1, 1});
        o.transform().setEulerAngles({0, c.yaw, 0});
        c.shape(o);
        ASSERT_TRUE(NavMesh::calculatePath(from, to, p));
        EXPECT_EQ(p.status, NavMeshPathStatus::Complete);
        EXPECT_GT(p.corners.size(), 2u);
        EXPECT_TRUE(pathAvoids(p, o));

        // An agent walking it does not cross the footprint either.
        NavMeshAgent& a = addAgent(f.scene(), "Walker", from);
        ASSERT_TRUE(a.setDestination(to));
        bool crossed = false;
        f.until([&] {
            crossed = crossed || insideFootprint(o, a.transform().position() + Vec3{0, 0.5f, 0});
            return flatDistance(a.transform().position(), to) < 0.1f;
        }, 10);
        EXPECT_FALSE(crossed);
        EXPECT_LT(flatDistance(a.transform().position(), to), 0.1f);

        // Moved away in code: re-carved there within the move interval.
        o.transform().setPosition({0, 0.5f, 8.5f});
        f.seconds(0.15);
        ASSERT_TRUE(NavMesh::calculatePath(from, to, p));
        EXPECT_EQ(p.corners.size(), 2u);
    }
}

TEST(NavigationObstacle, DestroyedObstacleStopsCarving) {
    NavFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        addBoxObstacle(s, "Crate", {0, 0.5f, 0}, {2, 1, 19.9f});
    });
    NavMeshPath p;
    ASSERT_TRUE(NavMesh::calculatePath({-6, 0, 0}, {6, 0, 0}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
    destroy(*f.scene().find("Crate"));
    f.frames(1);
    ASSERT_TRUE(NavMesh::calculatePath({-6, 0, 0}, {6, 0, 0}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Complete);
}

TEST(NavigationQuery, SamplePositionFindsTheWalkableSurface) {
    NavFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        addBlock(s, "Shop", {-5, 1.5f, -5}, {4, 3, 4}, /*notWalkable=*/true);
        addBlock(s, "Stage", {5, 0.5f, 5}, {4, 1, 4}); // walkable top, a step too high to climb
    });
    struct Case {
        const char* name;
        Vec3 point;
        float maxDistance;
        bool found;
        Vec3 expect;
    };
    const Case cases[] = {
        {"above the floor", {0, 1, 0}, 2, true, {0, 0, 0}},
        {"too far above the floor", {0, 3, 0}, 2, false, {}},
        // The edge cell is a ledge; then the agent radius, rounded up to cells.
        {"beside the floor's eroded edge", {10.5f, 0, 0}, 2, true, {9.6f, 0, 0}},
        {"inside a solid building", {-5, 0.1f, -5}, 1.5f, false, {}},
        {"on a blocked roof", {-5, 3.1f, -5}, 1, false, {}},
        {"on a walkable top", {5, 1.2f, 5}, 0.5f, true, {5, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = NavMesh::samplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_NEAR(hit->x, c.expect.x, 0.15f);
        EXPECT_NEAR(hit->y, c.expect.y, 0.15f);
        EXPECT_NEAR(hit->z, c.expect.z, 0.15f);
        EXPECT_LE(distance(*hit, c.point), c.maxDistance);
    }
    // The stage is on the mesh but cannot be reached from the floor.
    NavMeshPath p;
    ASSERT_TRUE(NavMesh::calculatePath({0, 0, 0}, {5, 1, 5}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
}

TEST(NavigationAgent, WarpAndMovesInCodeReplaceTheAgentAndKeepItsDestination) {
    NavFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        addAgent(s, "Walker", {-6, 0, -6}).setBaseOffset(1);
    });
    NavMeshAgent& a = *f.scene().find("Walker")->getComponent<NavMeshAgent>();
    EXPECT_NEAR(a.transform().position().y, 1.0f, 0.1f); // placed with its base offset
    const Vec3 goal{6, 0, -6};
    ASSERT_TRUE(a.setDestination(goal));
    f.seconds(0.5);

    ASSERT_TRUE(a.warp({3, 0.4f, 6}));
    EXPECT_LT(flatDistance(a.transform().position(), {3, 0, 6}), 0.01f);
    EXPECT_NEAR(a.transform().position().y, 1.0f, 0.1f);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), flatDistance({3, 0, 6}, goal), 0.05f);

    const Vec3 before = a.transform().position();
    EXPECT_FALSE(a.warp({100, 0, 100})); // no mesh there
    EXPECT_EQ(a.transform().position(), before);

    a.transform().setPosition({-3, 1, 0});
    f.frames(1);
    EXPECT_LT(flatDistance(a.transform().position(), {-3, 0, 0}), 0.2f);
    EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }, 8));

    // Disabled, moved and enabled: it comes back where its transform is, without a path.
    a.setEnabled(false);
    EXPECT_FALSE(a.hasPath());
    a.transform().setPosition({0, 1, 4});
    f.frames(2);
    a.setEnabled(true);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
    f.frames(2);
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 4}), 0.05f);
}

TEST(NavigationCrowd, AgentsDoNotWalkThroughEachOther) {
    NavFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        addAgent(s, "East", {-6, 0, 0});
        addAgent(s, "West", {6, 0, 0});
    });
    NavMeshAgent& a = *f.scene().find("East")->getComponent<NavMeshAgent>();
    NavMeshAgent& b = *f.scene().find("West")->getComponent<NavMeshAgent>();
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    ASSERT_TRUE(b.setDestination({-6, 0, 0}));
    float closest = 1e9f;
    f.until([&] {
        closest = std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
        return flatDistance(a.transform().position(), {6, 0, 0}) < 0.2f &&
               flatDistance(b.transform().position(), {-6, 0, 0}) < 0.2f;
    }, 12);
    EXPECT_GT(closest, 0.5f); // radii 0.3 + 0.3: they pass side by side
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 0}), 0.2f);
    EXPECT_LT(flatDistance(b.transform().position(), {-6, 0, 0}), 0.2f);
}

TEST(NavigationCrowd, AgentsSentToOnePointStandApart) {
    NavFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        for (int i = 0; i < 6; ++i)
            addAgent(s, "A" + std::to_string(i), {-6.0f + 2.0f * static_cast<float>(i), 0, -6});
    });
    std::vector<NavMeshAgent*> agents = f.scene().findObjectsOfType<NavMeshAgent>();
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->setDestination({0, 0, 4}));
    f.seconds(8);
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(flatDistance(agents[i]->transform().position(), agents[j]->transform().position()),
                      0.45f);
    for (NavMeshAgent* a : agents) EXPECT_LT(flatDistance(a->transform().position(), {0, 0, 4}), 2.0f);
}

TEST(NavigationInput, NonFiniteValuesAreRefusedWithOneLogLine) {
    NavFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        addAgent(s, "Walker", {0, 0, 0});
        addBoxObstacle(s, "Crate", {4, 0.5f, 4}, {1, 1, 1});
        addBlock(s, "Block", {-4, 0.5f, -4}, {1, 1, 1});
    });
    NavMeshAgent& a = *f.scene().find("Walker")->getComponent<NavMeshAgent>();
    NavMeshObstacle& o = *f.scene().find("Crate")->getComponent<NavMeshObstacle>();
    NavMeshGeometry& g = *f.scene().find("Block")->getComponent<NavMeshGeometry>();
    ASSERT_TRUE(a.setDestination({5, 0, 0}));
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        const char* name;
        std::function<bool()> refused; // runs the call; true when nothing changed
    };
    const Case cases[] = {
        {"destination", [&] { return !a.setDestination({nan, 0, 0}) && a.destination() == Vec3{5, 0, 0}; }},
        {"warp", [&] { return !a.warp({0, inf, 0}) && a.transform().position().finite(); }},
        {"speed", [&] { a.setSpeed(nan); return a.speed() == 3.5f; }},
        {"negative acceleration", [&] { a.setAcceleration(-1); return a.acceleration() == 8.0f; }},
        {"angular speed", [&] { a.setAngularSpeed(inf); return a.angularSpeed() == 120.0f; }},
        {"zero radius", [&] { a.setRadius(0); return a.radius() == 0.3f; }},
        {"base offset", [&] { a.setBaseOffset(nan); return a.baseOffset() == 0.0f; }},
        {"obstacle box", [&] { o.setBox({nan, 0, 0}, {1, 1, 1}); return o.center() == Vec3{}; }},
        {"obstacle cylinder", [&] { o.setCylinder({}, inf, 1); return o.shape() == NavMeshObstacle::Shape::Box; }},
        {"geometry box", [&] { g.setBox({}, {1, -1, 1}); return g.size() == Vec3{1, 1, 1}; }},
        {"geometry mesh", [&] { g.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}); return g.shape() == NavMeshGeometry::Shape::Box; }},
        {"path query", [&] { NavMeshPath p; return !NavMesh::calculatePath({0, nan, 0}, {1, 0, 1}, p) && p.status == NavMeshPathStatus::Invalid; }},
        {"sample distance", [&] { return !NavMesh::samplePosition({0, 0, 0}, nan).has_value(); }},
        {"settings", [&] { NavigationSettings s; s.cellSize = nan; return !f.nav().setSettings(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(c.refused());
        EXPECT_EQ(log.count(), 1u);
    }
    // Nothing reached the crowd: the agent still walks where it was sent.
    EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), {5, 0, 0}) < 0.1f; }, 5));
}

TEST(NavigationAgent, AgentMadeBeforeItsMeshWalksOnceTheMeshIsBuilt) {
    // Sent off while the scene is still being built: placed and walking once it loads.
    {
        NavFixture f([](Scene& s) {
            addFloor(s, 20, 20);
            NavMeshAgent& a = addAgent(s, "Early", {-5, 0, 0});
            EXPECT_TRUE(a.setDestination({5, 0, 3}));
        });
        NavMeshAgent& a = *f.scene().find("Early")->getComponent<NavMeshAgent>();
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_TRUE(a.hasPath());
        EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), {5, 0, 3}) < 0.1f; }, 6));
    }
    // In a scene with no geometry yet: it waits until the mesh is rebuilt.
    {
        NavFixture f([](Scene& s) { addAgent(s, "Waiting", {-5, 0, 0}); });
        NavMeshAgent& a = *f.scene().find("Waiting")->getComponent<NavMeshAgent>();
        EXPECT_FALSE(f.nav().hasMesh());
        EXPECT_TRUE(a.setDestination({5, 0, 3}));
        f.frames(3);
        EXPECT_FALSE(a.isOnNavMesh());
        EXPECT_EQ(a.transform().position(), (Vec3{-5, 0, 0}));

        addFloor(f.scene(), 20, 20);
        ASSERT_TRUE(f.nav().rebuild());
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), {5, 0, 3}) < 0.1f; }, 6));
    }
}

TEST(NavigationCrowd, SameInputsGiveTheSameMoves) {
    const auto run = [] {
        NavFixture f([](Scene& s) {
            roomWithDoor(s);
            for (int i = 0; i < 12; ++i) {
                const float z = -4.0f + static_cast<float>(i % 6) * 1.5f;
                const float x = i < 6 ? -7.0f : 7.0f;
                addAgent(s, "A" + std::to_string(i), {x, 0, z});
            }
        });
        std::vector<NavMeshAgent*> agents = f.scene().findObjectsOfType<NavMeshAgent>();
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->setDestination({i < 6 ? 7.0f : -7.0f, 0, static_cast<float>(i % 6) - 2.5f});
        NavMeshObstacle& door = *f.scene().find("Door")->getComponent<NavMeshObstacle>();
        std::vector<Vec3> trace;
        for (int frame = 0; frame < 600; ++frame) {
            if (frame == 90) door.setEnabled(false);
            if (frame == 400) door.setEnabled(true);
            f.eng->step();
            if (frame % 30 == 0)
                for (NavMeshAgent* a : agents) trace.push_back(a->transform().position());
        }
        return trace;
    };
    const std::vector<Vec3> first = run();
    const std::vector<Vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "sample " << i;
}

} // namespace
