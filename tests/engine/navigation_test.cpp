/*
 * Follows agents from a destination request to arrival, alone and in a crowd. A request gives a
 * path, stepping the fixture moves the transforms along it, and the tests then read position,
 * remaining distance and path status. Further tests move agents from code, feed in values that
 * must be refused, and send agents off before a mesh exists. The crowd tests check that agents
 * keep apart and that equal runs give equal positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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

TEST(NavigationAgent, ReachesItsDestinationAndKeepsItsPath) {
    // Run with and without a stopping distance: arrival means being that far from the goal, not on
    // it.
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
        // The path is there as soon as the call returns, so no frame is needed before reading it.
        EXPECT_FALSE(a.pathPending());
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
        // The floor is empty, so the path is the straight line: the root of 12 * 12 + 11 * 11,
        // about 16.28.
        EXPECT_NEAR(a.remainingDistance(), flatDistance({-6, 0, -6}, goal), 0.05f);

        f.seconds(8);
        const Vec3 at = a.transform().position();
        EXPECT_NEAR(flatDistance(at, goal), sd, 0.15f);
        // Arriving does not clear the path; it stays until it is reset below.
        EXPECT_TRUE(a.hasPath());
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_NEAR(a.remainingDistance(), sd, 0.15f);
        // The usual way for a game to ask whether an agent has arrived, so it has to hold once the
        // agent stands still.
        EXPECT_TRUE(!a.pathPending() && a.remainingDistance() <= a.stoppingDistance() + 0.15f);
        EXPECT_LT(a.velocity().length(), 0.05f);
        // It walked: the transform faces the way it went (towards +x, +z).
        EXPECT_GT(dot(a.transform().forward(), (goal - Vec3{-6, 0, -6}).normalized()), 0.9f);

        a.resetPath();
        EXPECT_FALSE(a.hasPath());
        // Without a path the distance is 0, which looks like having arrived; check for a path
        // first.
        EXPECT_EQ(a.remainingDistance(), 0.0f);
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Invalid);
    }
}

TEST(NavigationAgent, WarpAndMovesInCodeReplaceTheAgentAndKeepItsDestination) {
    NavFixture f([](Scene& s) {
        addFloor(s, 20, 20);
        addAgent(s, "Walker", {-6, 0, -6}).setBaseOffset(1);
    });
    NavMeshAgent& a = *f.scene().find("Walker")->getComponent<NavMeshAgent>();
    // The base offset lifts the transform above the mesh, so an agent on ground at 0 stands at
    // height 1.
    EXPECT_NEAR(a.transform().position().y, 1.0f, 0.1f); // placed with its base offset
    const Vec3 goal{6, 0, -6};
    ASSERT_TRUE(a.setDestination(goal));
    f.seconds(0.5);

    // The height given is only a place to search from: the agent is put on the mesh and lifted by
    // its offset, so it ends at 1 and not at 0.4.
    ASSERT_TRUE(a.warp({3, 0.4f, 6}));
    EXPECT_LT(flatDistance(a.transform().position(), {3, 0, 6}), 0.01f);
    EXPECT_NEAR(a.transform().position().y, 1.0f, 0.1f);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.hasPath());
    // The kept destination is routed again from the new place: 3 across and 12 along, about 12.37.
    EXPECT_NEAR(a.remainingDistance(), flatDistance({3, 0, 6}, goal), 0.05f);

    const Vec3 before = a.transform().position();
    EXPECT_FALSE(a.warp({100, 0, 100})); // no mesh there
    // Compared exactly, because a refused warp must leave the transform untouched.
    EXPECT_EQ(a.transform().position(), before);

    // Moves the transform behind the agent's back; the next frame has to take the new place over
    // instead of writing the old one back.
    a.transform().setPosition({-3, 1, 0});
    f.frames(1);
    // Looser than after the warp, since the agent may already have walked for one frame.
    EXPECT_LT(flatDistance(a.transform().position(), {-3, 0, 0}), 0.2f);
    EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }, 8));

    // Disabled, moved and enabled: it comes back where its transform is, without a path.
    a.setEnabled(false);
    // Disabling drops the path, and enabling does not bring it back, so the agent stays where it
    // was put.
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
    // The names say where the agents head, not where they start: this one begins at x -6.
    NavMeshAgent& a = *f.scene().find("East")->getComponent<NavMeshAgent>();
    NavMeshAgent& b = *f.scene().find("West")->getComponent<NavMeshAgent>();
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    ASSERT_TRUE(b.setDestination({-6, 0, 0}));
    // Starts far above any real distance, so the first step replaces it.
    float closest = 1e9f;
    f.until(
        [&] {
            // Tracked on every step, as the closest moment falls somewhere in the middle of the
            // walk.
            closest =
                std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
            return flatDistance(a.transform().position(), {6, 0, 0}) < 0.2f &&
                   flatDistance(b.transform().position(), {-6, 0, 0}) < 0.2f;
        },
        12);
    EXPECT_GT(closest, 0.5f); // radii 0.3 + 0.3: they pass side by side
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 0}), 0.2f);
    EXPECT_LT(flatDistance(b.transform().position(), {-6, 0, 0}), 0.2f);
}

TEST(NavigationCrowd, AgentsSentToOnePointStandApart) {
    // A crowd made for two has to grow for the four that come later.
    NavigationSettings smallCrowd;
    smallCrowd.initialAgentCapacity = 2;
    // Places them in a row 2 apart, from x -6 to x 4, so none of them touch at the start.
    const auto spot = [](int i) { return Vec3{-6.0f + 2.0f * static_cast<float>(i), 0, -6}; };
    NavFixture f(
        [&](Scene& s) {
            addFloor(s, 20, 20);
            for (int i = 0; i < 2; ++i)
                addAgent(s, testing_support::numbered("A", i), spot(i));
        },
        smallCrowd);
    // These four join a running crowd that was sized for two.
    for (int i = 2; i < 6; ++i)
        addAgent(f.scene(), testing_support::numbered("A", i), spot(i));
    std::vector<NavMeshAgent*> agents = f.scene().findObjectsOfType<NavMeshAgent>();
    ASSERT_EQ(agents.size(), 6u);
    // The index is matched to the spot by order, so this relies on the search returning agents in
    // the order they were created.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(agents[static_cast<std::size_t>(i)]->isOnNavMesh());
        // Checked for the first two as well: growing the crowd must not shift agents that were
        // already in it.
        EXPECT_LT(
            flatDistance(agents[static_cast<std::size_t>(i)]->transform().position(), spot(i)),
            0.01f);
    }
    for (NavMeshAgent* a : agents)
        ASSERT_TRUE(a->setDestination({0, 0, 4}));
    // All six want the same point but only one fits there, so the checks ask for a loose ring:
    // within 2 of the goal, and more than 0.45 apart although touching radii would give 0.6.
    f.seconds(8);
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(
                flatDistance(agents[i]->transform().position(), agents[j]->transform().position()),
                0.45f);
    for (NavMeshAgent* a : agents)
        EXPECT_LT(flatDistance(a->transform().position(), {0, 0, 4}), 2.0f);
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
    // Given before the bad calls; the first case and the final walk both depend on this
    // destination surviving.
    ASSERT_TRUE(a.setDestination({5, 0, 0}));
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        const char* name;
        std::function<bool()> refused; // runs the call; true when nothing changed
    };
    // The cases run in order on the same objects. Each bad call must leave the value that was
    // there before it, such as speed 3.5 or radius 0.3, because the walk at the end uses what is
    // left.
    const Case cases[] = {
        {"destination",
         [&] {
             return !a.setDestination({nan, 0, 0}) && a.destination() == Vec3{5, 0, 0};
         }},
        {"warp",
         [&] {
             return !a.warp({0, inf, 0}) && a.transform().position().finite();
         }},
        {"speed",
         [&] {
             a.setSpeed(nan);
             return a.speed() == 3.5f;
         }},
        {"negative acceleration",
         [&] {
             // Finite but out of range: negative values and the zero radius below are refused in
             // the same way as non-finite ones.
             a.setAcceleration(-1);
             return a.acceleration() == 8.0f;
         }},
        {"angular speed",
         [&] {
             a.setAngularSpeed(inf);
             return a.angularSpeed() == 120.0f;
         }},
        {"zero radius",
         [&] {
             a.setRadius(0);
             return a.radius() == 0.3f;
         }},
        {"base offset",
         [&] {
             a.setBaseOffset(nan);
             return a.baseOffset() == 0.0f;
         }},
        {"obstacle box",
         [&] {
             o.setBox({nan, 0, 0}, {1, 1, 1});
             return o.center() == Vec3{};
         }},
        {"obstacle cylinder",
         [&] {
             o.setCylinder({}, inf, 1);
             return o.shape() == NavMeshObstacle::Shape::Box;
         }},
        {"geometry box",
         [&] {
             g.setBox({}, {1, -1, 1});
             return g.size() == Vec3{1, 1, 1};
         }},
        {"geometry mesh",
         [&] {
             // Three vertices allow the indices 0 to 2, so 3 points past the end. The geometry
             // must stay the box it was.
             g.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
             return g.shape() == NavMeshGeometry::Shape::Box;
         }},
        {"path query",
         [&] {
             NavMeshPath p;
             // A refused query also has to mark the path as invalid, so a caller who ignores the
             // return value does not walk an old one.
             return !NavMesh::calculatePath({0, nan, 0}, {1, 0, 1}, p) &&
                    p.status == NavMeshPathStatus::Invalid;
         }},
        {"sample distance",
         [&] {
             return !NavMesh::samplePosition({0, 0, 0}, nan).has_value();
         }},
        {"settings",
         [&] {
             NavigationSettings s;
             s.cellSize = nan;
             return !f.nav().setSettings(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count covers this one call and a second log line would
        // fail it.
        LogCapture log;
        EXPECT_TRUE(c.refused());
        EXPECT_EQ(log.count(), 1u);
    }
    // Nothing reached the crowd: the agent still walks where it was sent.
    EXPECT_TRUE(f.until(
        [&] {
            return flatDistance(a.transform().position(), {5, 0, 0}) < 0.1f;
        },
        5));
}

TEST(NavigationAgent, AgentMadeBeforeItsMeshWalksOnceTheMeshIsBuilt) {
    // Sent off while the scene is still being built: placed and walking once it loads.
    {
        NavFixture f([](Scene& s) {
            addFloor(s, 20, 20);
            NavMeshAgent& a = addAgent(s, "Early", {-5, 0, 0});
            // True here means that the request was accepted, not that a path exists; the agent
            // keeps the goal until there is a mesh.
            EXPECT_TRUE(a.setDestination({5, 0, 3}));
        });
        NavMeshAgent& a = *f.scene().find("Early")->getComponent<NavMeshAgent>();
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_TRUE(a.hasPath());
        EXPECT_TRUE(f.until(
            [&] {
                return flatDistance(a.transform().position(), {5, 0, 3}) < 0.1f;
            },
            6));
    }
    // In a scene with no geometry yet: it waits until the mesh is rebuilt.
    {
        // The scene has an agent but no floor, so loading it leaves no mesh to stand on.
        NavFixture f([](Scene& s) { addAgent(s, "Waiting", {-5, 0, 0}); });
        NavMeshAgent& a = *f.scene().find("Waiting")->getComponent<NavMeshAgent>();
        EXPECT_FALSE(f.nav().hasMesh());
        EXPECT_TRUE(a.setDestination({5, 0, 3}));
        f.frames(3);
        EXPECT_FALSE(a.isOnNavMesh());
        // Waiting agents must not drift: the position is still exactly the one it was created
        // with.
        EXPECT_EQ(a.transform().position(), (Vec3{-5, 0, 0}));

        addFloor(f.scene(), 20, 20);
        // The floor was added after loading, so the rebuild is asked for here. It also places the
        // waiting agent, which then sets off for the goal given earlier.
        ASSERT_TRUE(f.nav().rebuild());
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_TRUE(f.until(
            [&] {
                return flatDistance(a.transform().position(), {5, 0, 3}) < 0.1f;
            },
            6));
    }
}

TEST(NavigationCrowd, SameInputsGiveTheSameMoves) {
    // Builds a fresh engine and scene on each call, so the second run can inherit nothing from the
    // first.
    const auto run = [] {
        NavFixture f([](Scene& s) {
            addRoomWithDoor(s);
            for (int i = 0; i < 12; ++i) {
                // Six agents on either side in rows 1.5 apart, from z -4 to 3.5. Both groups are
                // sent across, so they meet at the door.
                const float z = -4.0f + static_cast<float>(i % 6) * 1.5f;
                const float x = i < 6 ? -7.0f : 7.0f;
                addAgent(s, testing_support::numbered("A", i), {x, 0, z});
            }
        });
        std::vector<NavMeshAgent*> agents = f.scene().findObjectsOfType<NavMeshAgent>();
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->setDestination({i < 6 ? 7.0f : -7.0f, 0, static_cast<float>(i % 6) - 2.5f});
        NavMeshObstacle& door = *f.scene().find("Door")->getComponent<NavMeshObstacle>();
        std::vector<Vec3> trace;
        for (int frame = 0; frame < 600; ++frame) {
            // The door is shut until frame 90, open up to frame 400 and then shut again, so paths
            // have to be replanned in the middle of the walk, both ways.
            if (frame == 90) door.setEnabled(false);
            if (frame == 400) door.setEnabled(true);
            f.eng->step();
            // Keeps every 30th frame: 20 samples of 12 agents, 240 positions in all.
            if (frame % 30 == 0)
                for (NavMeshAgent* a : agents)
                    trace.push_back(a->transform().position());
        }
        return trace;
    };
    const std::vector<Vec3> first = run();
    const std::vector<Vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly and without tolerance, since small differences would grow over the
    // following frames. The sample number divided by 12 tells which snapshot differs first.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "sample " << i;
}

/// Three staggered walls: the way from west to east winds round their ends.
void slalom(Scene& s) {
    // Each wall is 16 long on a floor of 20 and reaches one edge. The first and third cover z -10
    // to 6 and leave a gap at the far side, the second covers -6 to 10 and leaves it at the near
    // side.
    addFloor(s, 20, 20);
    addBlock(s, "Wall1", {-3, 1.5f, -2}, {0.3f, 3, 16}, true);
    addBlock(s, "Wall2", {0, 1.5f, 2}, {0.3f, 3, 16}, true);
    addBlock(s, "Wall3", {3, 1.5f, -2}, {0.3f, 3, 16}, true);
}

TEST(NavigationAgent, RemainingDistanceFollowsAWindingPathAndStoppingKeepsIt) {
    NavFixture f([](Scene& s) {
        slalom(s);
        addAgent(s, "Walker", {-6, 0, 0});
    });
    NavMeshAgent& a = *f.scene().find("Walker")->getComponent<NavMeshAgent>();
    const Vec3 goal{6, 0, 0};
    ASSERT_TRUE(a.setDestination(goal));
    // Start, goal and at least four turns between them. The way round the wall ends is more than
    // 38 long against 12 in a straight line, so a remaining distance measured straight would stand
    // out.
    ASSERT_GE(a.path().corners.size(), 6u);
    float last = a.remainingDistance();
    for (int i = 0; i < 12; ++i) {
        f.frames(20);
        const float left = a.remainingDistance();
        EXPECT_NEAR(left, a.path().length(), 0.1f);
        // Must shrink on each reading, so the agent has to be still under way after all 12 * 20 =
        // 240 frames.
        EXPECT_LT(left, last);
        last = left;
    }

    a.setIsStopped(true);
    // Gives the agent time to brake before its position is taken as the one to hold.
    f.seconds(1);
    EXPECT_LT(a.velocity().length(), 0.01f);
    EXPECT_TRUE(a.hasPath());
    const Vec3 held = a.transform().position();
    f.seconds(1);
    EXPECT_LT(distance(a.transform().position(), held), 0.01f);
    // Resumes on the kept path; no new destination is given.
    a.setIsStopped(false);
    EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }, 15));
}

} // namespace
