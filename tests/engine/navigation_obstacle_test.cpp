/*
 * Covers obstacles that cut holes into the navigation mesh, and queries for the nearest walkable
 * point. Each test builds a small scene through a fixture, changes an obstacle by enabling, moving
 * or destroying it, and asks for a path again. A blocked goal still gives a path, marked partial
 * and ending as near as it can, so the tests look at the status and not just at the return value.
 * Switching an obstacle shows in the next path query within the same frame, while a move is given
 * a short time to take effect.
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

TEST(NavigationPath, ClosedDoorMakesThePathPartialOpenDoorCompletesIt) {
    NavFixture f(addRoomWithDoor);
    NavMeshObstacle& door = *f.scene().find("Door")->getComponent<NavMeshObstacle>();
    const Vec3 from{-6, 0, 0}, to{6, 0, 0};
    // Taken so the end of the test can show that no frame was stepped: the path query itself must
    // bring the mesh up to date.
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
        addRoomWithDoor(s);
        addAgent(s, "Customer", {-6, 0, 2});
    });
    NavMeshAgent& a = *f.scene().find("Customer")->getComponent<NavMeshAgent>();
    NavMeshObstacle& door = *f.scene().find("Door")->getComponent<NavMeshObstacle>();
    const Vec3 goal{6, 0, 2};
    ASSERT_TRUE(a.setDestination(goal));
    // A goal behind the closed door is accepted all the same; the agent gets a partial path and
    // walks as far as that leads.
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
    f.seconds(6);
    EXPECT_LT(a.transform().position().x, 0.0f);
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 0}), 1.5f); // at the door

    door.setEnabled(false);
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial); // until the mesh is next used
    // One frame uses the mesh again, and the agent's path is completed without a second call to
    // set the destination.
    f.frames(1);
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_TRUE(f.until([&] { return flatDistance(a.transform().position(), goal) < 0.1f; }, 8));
}

/// Whether a world point lies inside an obstacle's own footprint (no agent margin).
bool insideFootprint(const NavMeshObstacle& o, Vec3 p) {
    // The inverse transform removes position, rotation and scale, so the box can be compared with
    // its unscaled size. The cylinder branch multiplies the scale back in and measures its radius
    // by the x scale. Height is ignored, and a point exactly on the edge counts as outside.
    const Vec3 local = o.transform().inverseTransformPoint(p) - o.center();
    const Vec3 s = o.transform().lossyScale();
    if (o.shape() == NavMeshObstacle::Shape::Cylinder)
        return Vec2{local.x * s.x, local.z * s.z}.length() < o.radius() * s.x;
    return std::fabs(local.x) < o.size().x * 0.5f && std::fabs(local.z) < o.size().z * 0.5f;
}

/// Samples the path every 5 cm; true when no sample is inside the footprint.
bool pathAvoids(const NavMeshPath& p, const NavMeshObstacle& o) {
    // A path with fewer than two corners has no segment to sample and passes, so callers should
    // check the corner count as well.
    for (std::size_t i = 1; i < p.corners.size(); ++i) {
        const Vec3 a = p.corners[i - 1], b = p.corners[i];
        // At least one step, or two corners on the same spot would divide by zero below. Rounding
        // down makes the spacing slightly more than 5 cm: a segment of 0.12 gets 2 steps of 6 cm.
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
    // The long box is tried at both 45 and -45 degrees because a hole turned the wrong way would
    // lie on the other diagonal, and the path round it would cut through the real box.
    const Case cases[] = {
        {"box",
         [](NavMeshObstacle& o) {
             o.setBox({}, {2, 1, 4});
         },
         0},
        {"cylinder", [](NavMeshObstacle& o) { o.setCylinder({}, 1.5f, 1); }, 0},
        {"long box turned 45 degrees",
         [](NavMeshObstacle& o) {
             o.setBox({}, {8, 1, 0.4f});
         },
         45},
        {"long box turned -45 degrees",
         [](NavMeshObstacle& o) {
             o.setBox({}, {8, 1, 0.4f});
         },
         -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavFixture f([](Scene& s) { addFloor(s, 20, 20); });
        const Vec3 from{-6, 0, 0}, to{6, 0, 0};
        NavMeshPath p;
        ASSERT_TRUE(NavMesh::calculatePath(from, to, p));
        // Two corners mean a straight line, the baseline for the detour below and for the return
        // to it at the end.
        ASSERT_EQ(p.corners.size(), 2u);

        NavMeshObstacle& o = addBoxObstacle(f.scene(), "Shelf", {0, 0.5f, 0}, {1, 1, 1});
        // Turned and reshaped after it was added to the running scene; the next query has to see
        // the final shape without a frame in between.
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
        f.until(
            [&] {
                // Remembers a crossing from any step, since the agent may be clear of the obstacle
                // again by the time it arrives.
                crossed =
                    crossed || insideFootprint(o, a.transform().position() + Vec3{0, 0.5f, 0});
                return flatDistance(a.transform().position(), to) < 0.1f;
            },
            10);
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
        // 19.9 deep on a floor of 20 leaves a strip of 5 cm at either end, too narrow for an
        // agent, so the crate cuts the floor in two.
        addBoxObstacle(s, "Crate", {0, 0.5f, 0}, {2, 1, 19.9f});
    });
    NavMeshPath p;
    ASSERT_TRUE(NavMesh::calculatePath({-6, 0, 0}, {6, 0, 0}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
    destroy(*f.scene().find("Crate"));
    // The gap is expected one frame after the destroy, not within the same frame.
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
    // The building has its walls 2 away from its centre, beyond the search distance of 1.5, so a
    // point inside finds nothing. Its roof at height 3 is within reach of the point at 3.1 but is
    // marked as not walkable. The stage has its top at 0.5 + 0.5 = 1.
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
        // Must be an assert: after a mismatch the code below would read a hit that is not there.
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_NEAR(hit->x, c.expect.x, 0.15f);
        EXPECT_NEAR(hit->y, c.expect.y, 0.15f);
        EXPECT_NEAR(hit->z, c.expect.z, 0.15f);
        EXPECT_LE(distance(*hit, c.point), c.maxDistance);
    }
    // The stage is on the mesh but cannot be reached from the floor.
    NavMeshPath p;
    // An unreachable goal that lies on the mesh is no failure: the call returns true and the
    // status tells the difference.
    ASSERT_TRUE(NavMesh::calculatePath({0, 0, 0}, {5, 1, 5}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::Partial);
}

} // namespace
