// The town on its own: the anchors other parts hang things on, the store's interior
// and walls, reachability for customers, room for the player, and the budget that
// keeps the scene cheap to draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "../support/town_scene.h"
#include "content/scene_parts.h"
#include "content/town/town_plan.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform_module.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

using namespace engine;
using testing_support::TownScene;
using Vellmora::content::TownAnchors;

namespace {

// Distance over the ground with the height left out, so an anchor hung high on a wall can be
// compared with one on the floor. For example, (0, 3, 0) and (3, 0, 4) are 5 apart.
float flat(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.z - b.z}.length();
}
Vec3 pos(const GameObject* g) {
    return g->transform().position();
}

/// The solid collider right under a point (the floor it stands on), if any.
Collider* floorUnder(Vec3 p) {
    // The ray starts 0.5 m above the point and runs 0.6 m, so it finds a surface down to 0.1 m
    // below the point and gives null for a deeper one. Triggers are ignored, or the shop's volume
    // could pass for a floor.
    auto hit = Physics::raycast(p + Vec3{0, 0.5f, 0}, Vec3::down(), 0.6f, kDefaultRaycastLayers,
                                QueryTriggers::Ignore);
    return hit ? hit->collider : nullptr;
}

/// Solid colliders within `radius` of the upright segment from `low` to `high` above `p`.
bool crowded(Vec3 p, float radius, float low, float high) {
    // Sphere centres climb from low to high in steps of one radius, so the radius must be above
    // zero. With radius 0.3 from 0.5 to 2.0 there are six, covering heights 0.2 to 2.3. The small
    // tolerance keeps the top sphere when the repeated additions round slightly upwards.
    for (float y = low; y <= high + 1e-3f; y += radius)
        if (Physics::checkSphere(p + Vec3{0, y, 0}, radius, kDefaultRaycastLayers,
                                 QueryTriggers::Ignore))
            return true;
    return false;
}

// Gathers the spawn points, the targets and the house door targets into a new list, leaving the
// anchors untouched. Bin and prop spots are left out; the test that needs them adds them itself.
std::vector<GameObject*> peoplePoints(const TownAnchors& t) {
    std::vector<GameObject*> all = t.spawnPoints;
    all.insert(all.end(), t.targetPoints.begin(), t.targetPoints.end());
    all.insert(all.end(), t.houseDoorTargets.begin(), t.houseDoorTargets.end());
    return all;
}

TEST(Town, EveryAnchorIsSet) {
    TownScene s;
    const TownAnchors& t = s.town;
    // A null ends the test here, before the checks further down dereference the sun and the sky
    // material.
    for (GameObject* g :
         {t.storeRoot, t.storeInterior, t.storeDoorway, t.storeSignAnchor, t.storeLightAnchor,
          t.storeKeysAnchor, t.playerSpawn, t.bedSpot, t.sellerSpot, t.deliveryPoint})
        ASSERT_NE(g, nullptr);
    EXPECT_GE(t.houseDoorways.size(), 12u);
    // The two lists are matched by index: the target at i belongs to the doorway at i, and
    // PointsHaveRoomAroundThem walks them together.
    EXPECT_EQ(t.houseDoorTargets.size(), t.houseDoorways.size());
    EXPECT_GE(t.spawnPoints.size(), 10u);
    EXPECT_GE(t.targetPoints.size(), 18u);
    EXPECT_GE(t.binSpots.size(), 4u);
    EXPECT_GE(t.propSpots.size(), 8u);
    ASSERT_GE(t.streetLamps.size(), 20u);
    for (Light* lamp : t.streetLamps) {
        ASSERT_NE(lamp, nullptr);
        EXPECT_FALSE(lamp->enabled()) << "lamps wait for the night";
        EXPECT_EQ(lamp->type, Light::Type::Point);
        EXPECT_NEAR(lamp->range, 10.0f, 2.0f);
        EXPECT_GT(lamp->color.r, lamp->color.b) << "warm light";
        EXPECT_GT(pos(&lamp->gameObject()).y, 3.0f);
    }
    ASSERT_NE(t.sun, nullptr);
    EXPECT_EQ(t.sun->type, Light::Type::Directional);
    EXPECT_TRUE(t.sun->shadows);
    EXPECT_EQ(RenderSettings::sun(), t.sun);
    // For a unit direction, a y below -0.3 means the light comes down at more than about 17
    // degrees from the horizontal.
    EXPECT_LT(t.sun->transform().forward().y, -0.3f) << "the sun shines down";
    ASSERT_NE(t.skyMaterial, nullptr);
    EXPECT_EQ(t.skyMaterial->shader(), "Sky");
    // The fallback of -1 makes a missing property fail instead of passing as the expected 1.
    EXPECT_EQ(t.skyMaterial->getFloat("_Exposure", -1), 1.0f);
    EXPECT_TRUE(t.skyMaterial->hasProperty("_Rotation"));
    EXPECT_EQ(RenderSettings::skybox(), t.skyMaterial);
}

TEST(Town, StoreInteriorIsAShopTriggerSurroundedByWalls) {
    TownScene s;
    const TownAnchors& t = s.town;
    GameObject& interior = *t.storeInterior;
    EXPECT_EQ(interior.tag(), "Shop");
    auto* volume = interior.getComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_TRUE(interior.transform().isChildOf(t.storeRoot->transform()));
    // Fittings become its children: no scale or turn for them to inherit.
    EXPECT_EQ(interior.transform().lossyScale(), Vec3(1, 1, 1));
    EXPECT_LT(angleBetween(interior.transform().rotation(), Quat::identity()), 0.01f);

    const WorldBounds inside = volume->bounds();
    EXPECT_GT(inside.size().x, 8.0f);
    EXPECT_GT(inside.size().z, 8.0f);
    EXPECT_GT(inside.size().y, 3.0f);
    // A little above the floor: the floor under the volume's middle is just below it.
    Collider* floor = floorUnder({inside.center().x, inside.min.y - 0.04f, inside.center().z});
    ASSERT_NE(floor, nullptr);
    // Together these two bounds put the volume's underside above the floor, but by less than 0.15
    // m. Sunk into the floor, the volume would touch a solid collider and fail the loop below.
    EXPECT_LT(inside.min.y - floor->bounds().max.y, 0.15f);
    EXPECT_GT(inside.min.y, floor->bounds().max.y);

    // Nothing solid reaches into the volume: a fitting touching it and nothing else
    // can stand anywhere inside.
    for (Collider* c : s.scene().findObjectsOfType<Collider>()) {
        // The volume is itself a trigger collider and would otherwise be reported as intersecting
        // its own bounds.
        if (c->isTrigger()) continue;
        EXPECT_FALSE(c->bounds().intersects(inside)) << c->gameObject().name();
    }

    // Wall faces on all four sides, just outside the volume, turned away from the room.
    std::set<int> sides;
    int walls = 0;
    for (Collider* c : s.scene().findObjectsOfType<Collider>()) {
        if (!c->gameObject().compareTag("Wall")) continue;
        ++walls;
        EXPECT_FALSE(c->isTrigger());
        const WorldBounds b = c->bounds();
        const Vec3 centre = b.center(), out = c->transform().forward();
        EXPECT_GT(dot(out, centre - inside.center()), 0.0f) << "faces into the room";
        // The gap on an axis is negative where the two boxes overlap. A wall 0.1 m east of the
        // room has gapX 0.1 and, running alongside it, a negative gapZ, so the larger of the two
        // is its real distance from the room.
        const float gapX = std::max(inside.min.x - b.max.x, b.min.x - inside.max.x);
        const float gapZ = std::max(inside.min.z - b.max.z, b.min.z - inside.max.z);
        EXPECT_LT(std::max(gapX, gapZ), 0.2f) << "a wall face lies against the room";
        // Turns the outward direction into a number for its side: 0 for +x, 1 for -x, 2 for +z and
        // 3 for -z.
        sides.insert(std::fabs(out.x) > 0.5f ? (out.x > 0 ? 0 : 1) : (out.z > 0 ? 2 : 3));
    }
    // A side may be made of several wall pieces, so their number has only a lower limit, while the
    // set must hold all four directions.
    EXPECT_GE(walls, 4);
    EXPECT_EQ(sides.size(), 4u);
}

TEST(Town, StoreAnchorsSitOnTheFrontFacingTheStreet) {
    TownScene s;
    const TownAnchors& t = s.town;
    const WorldBounds inside = t.storeInterior->getComponent<BoxCollider>()->bounds();
    const Vec3 street{0, 0, -1}; // the store's front looks south onto Main Street
    const Vec3 door = pos(t.storeDoorway);
    EXPECT_GT(dot(t.storeDoorway->transform().forward(), street), 0.99f);
    EXPECT_NEAR(door.z, inside.min.z, 0.4f) << "in the front wall";
    // The door's leaf spans along +x from the hinge over an empty doorway.
    const Vec3 across = t.storeDoorway->transform().right();
    EXPECT_NEAR(floorUnder(door + across * 0.5f)->bounds().max.y, door.y, 0.02f)
        << "hinge on the floor";
    EXPECT_FALSE(crowded(door + across * 0.7f, 0.3f, 0.5f, 2.0f)) << "the doorway is open";
    // The same probe on the other side of the hinge, 0.05 to 0.25 m beyond it, must strike
    // something solid. It also guards the check above, which would pass with no wall there at all.
    EXPECT_TRUE(crowded(door - across * 0.15f, 0.1f, 0.5f, 2.0f)) << "the hinge is at the jamb";

    const Vec3 sign = pos(t.storeSignAnchor);
    EXPECT_GT(dot(t.storeSignAnchor->transform().forward(), street), 0.99f);
    EXPECT_GT(sign.y, door.y + 2.5f) << "above the doorway";
    EXPECT_LT(flat(sign, door), 1.0f);
    EXPECT_LT(sign.z, inside.min.z) << "on the outside";
    const Vec3 keys = pos(t.storeKeysAnchor);
    EXPECT_LT(flat(keys, door + across * 0.7f), 1.5f) << "beside the doorway";
    EXPECT_GT(keys.y, 1.0f);
    EXPECT_LT(keys.y, 2.0f);
    EXPECT_TRUE(inside.contains(pos(t.storeLightAnchor)));
}

TEST(Town, TheForRentBoardHangsInFrontOfEverythingOnTheStoreFront) {
    // The callback captures s by reference and runs while s is still being constructed, so it
    // relies on s.town having been filled before it is called.
    TownScene s([&s](Scene& scene) { Vellmora::content::buildShop(scene, s.town); });
    const Transform& keys = s.town.storeKeysAnchor->transform();
    MeshRenderer* board = nullptr;
    for (MeshRenderer* r : keys.gameObject().getComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject().name() == "Board") board = r;
    ASSERT_NE(board, nullptr);
    const Bounds b = board->worldBounds();
    // The store looks south: the street is towards -z, and the board's face is its min z.
    const float face = b.min().z;
    // Parts under the keys anchor are skipped, since the board and its companions may overlap.
    // Anything else counts if it overlaps the board as seen from the street and reaches into the
    // metre before it. With the face at z = -0.1, a part from -0.3 to 0 counts and one from -3 to
    // -2 does not.
    for (MeshRenderer* r : s.scene().findObjectsOfType<MeshRenderer>()) {
        if (r->transform().isChildOf(keys)) continue;
        const Bounds o = r->worldBounds();
        const bool across = o.min().x < b.max().x && o.max().x > b.min().x &&
                            o.min().y < b.max().y && o.max().y > b.min().y;
        // Anything of the front within a metre before the board would cover part of it.
        if (across && o.min().z < face && o.max().z > face - 1.0f)
            ADD_FAILURE() << r->gameObject().name() << " stands before the for-rent board";
    }
    // Beside the doorway, not in it: the rent box leaves the opening clear.
    const Vec3 door = pos(s.town.storeDoorway);
    // The door anchor is the hinge at the east edge, so the opening runs one door width towards -x
    // from it. The board has to end at or before that far edge.
    const float doorwayWestEdge = door.x - Vellmora::town::kStoreDoorWidth;
    EXPECT_LE(b.max().x, doorwayWestEdge + 1e-3f) << "the store's hinge is east, its opening west";
}

TEST(Town, DeliveryPointIsInTheAlleyNextToTheStore) {
    TownScene s;
    const TownAnchors& t = s.town;
    const WorldBounds store = t.storeInterior->getComponent<BoxCollider>()->bounds();
    const Vec3 p = pos(t.deliveryPoint);
    EXPECT_FALSE(store.contains({p.x, store.center().y, p.z})) << "outside the store";
    // Takes the largest of four signed distances to the store's sides, which is positive outside.
    // A point 2 m beyond the east side and 1 m beyond the south side gives 2, the larger offset
    // and not the diagonal.
    const float gap =
        std::max({store.min.x - p.x, p.x - store.max.x, store.min.z - p.z, p.z - store.max.z});
    EXPECT_LT(gap, 6.0f) << "next to the store";
    // Boxes appear 3 m up, up to 2 m off in x and z, and fall onto open ground.
    for (int a = -2; a <= 1; ++a)
        for (int b = -2; b <= 1; ++b) {
            // The offsets -2 to 1 on both axes give 16 drop points.
            const Vec3 drop = p + Vec3{static_cast<float>(a), 3, static_cast<float>(b)};
            // Heights in crowded() are measured from the ground, so the 3 m are taken off again
            // before the column is tested. Its lowest sphere ends 0.05 m above the ground, so the
            // paving does not count as an obstacle.
            EXPECT_FALSE(crowded(drop - Vec3{0, 3, 0}, 0.4f, 0.45f, 3.0f)) << a << "," << b;
            // Four metres from a start 3 m up reaches 1 m below the anchor's level. An awning or
            // ledge in the way would be hit first and fail the height check.
            auto hit = Physics::raycast(drop, Vec3::down(), 4.0f, kDefaultRaycastLayers,
                                        QueryTriggers::Ignore);
            ASSERT_TRUE(hit) << a << "," << b;
            EXPECT_NEAR(hit->point.y, p.y, 0.05f) << "lands on the alley's paving";
        }
}

TEST(Town, PlayerSpawnIsOnWalkableGroundWithRoomForThePlayer) {
    TownScene s;
    const TownAnchors& t = s.town;
    const Vec3 p = pos(t.playerSpawn);
    Collider* floor = floorUnder(p);
    ASSERT_NE(floor, nullptr);
    EXPECT_NEAR(floor->bounds().max.y, p.y, 0.03f);
    auto onMesh = NavMesh::samplePosition(p, 0.3f);
    ASSERT_TRUE(onMesh) << "walkable";
    EXPECT_LT(flat(*onMesh, p), 0.2f);
    // A capsule of 0.45 m radius and 1.8 m height fits, a little above the ground.
    EXPECT_FALSE(crowded(p, 0.45f, 0.5f, 1.35f));
    // The direction is flattened before it is normalised, so a difference in height does not
    // weaken the result. Above 0.9 means facing within about 26 degrees of the door.
    const Vec3 toStore = pos(t.storeDoorway) - p;
    EXPECT_GT(dot(t.playerSpawn->transform().forward(), Vec3{toStore.x, 0, toStore.z}.normalized()),
              0.9f)
        << "facing the store";
}

TEST(Town, CustomersCanWalkBetweenAllTheirPoints) {
    TownScene s;
    const std::vector<GameObject*> points = peoplePoints(s.town);
    ASSERT_FALSE(points.empty());
    // Testing each point against one hub, there and back, is enough to join any two of them, since
    // a way from p to q can go through the hub. That takes two queries a point instead of one for
    // each pair.
    const Vec3 hub = pos(s.town.targetPoints.front());
    for (GameObject* g : points) {
        const Vec3 p = pos(g);
        auto onMesh = NavMesh::samplePosition(p, 0.35f);
        ASSERT_TRUE(onMesh) << g->name() << " is off the walkable mesh";
        EXPECT_LT(flat(*onMesh, p), 0.2f) << g->name();
        // The mesh is the same both ways; both directions catch a one-way step.
        for (bool back : {false, true}) {
            NavMeshPath path;
            ASSERT_TRUE(back ? NavMesh::calculatePath(p, hub, path)
                             : NavMesh::calculatePath(hub, p, path))
                << g->name();
            // The status is checked apart from the return value, and the last corner after that,
            // so a path that stops short of its goal fails even if the call reports success.
            EXPECT_EQ(path.status, NavMeshPathStatus::Complete)
                << g->name() << (back ? " to the hub" : "");
            EXPECT_LT(flat(path.corners.back(), back ? hub : p), 0.3f) << g->name();
        }
    }
}

TEST(Town, PathsLeadIntoTheStoreThePlayersHouseAndToTheSeller) {
    TownScene s;
    const TownAnchors& t = s.town;
    const Vec3 from = pos(t.playerSpawn);
    const WorldBounds inside = t.storeInterior->getComponent<BoxCollider>()->bounds();
    // The front wall is at the volume's smallest z, so adding 2 moves the goal deeper into the
    // shop. The path has to pass through the doorway to get there.
    const Vec3 storeMiddle{inside.center().x, inside.min.y, inside.center().z + 2};
    // The goal by the bed is 1.6 m from its anchor towards +z, not the anchor itself.
    for (Vec3 to : {storeMiddle, pos(t.bedSpot) + Vec3{0, 0, 1.6f}, pos(t.sellerSpot),
                    pos(t.deliveryPoint)}) {
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::calculatePath(from, to, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        EXPECT_LT(flat(path.corners.back(), to), 0.3f) << to.x << "," << to.z;
    }
}

TEST(Town, PointsHaveRoomAroundThem) {
    TownScene s;
    std::vector<GameObject*> all = peoplePoints(s.town);
    all.insert(all.end(), s.town.binSpots.begin(), s.town.binSpots.end());
    all.insert(all.end(), s.town.propSpots.begin(), s.town.propSpots.end());
    all.push_back(s.town.sellerSpot);
    for (GameObject* g : all) {
        // The spheres are centred at 0.45, 0.85 and 1.25 m, which covers the column from 0.05 to
        // 1.65 m. Starting just above the ground keeps the floor itself from counting as an
        // obstacle.
        EXPECT_FALSE(crowded(pos(g), 0.4f, 0.45f, 1.6f)) << g->name() << " is crowded";
        Collider* floor = floorUnder(pos(g));
        ASSERT_NE(floor, nullptr) << g->name();
        EXPECT_NEAR(floor->bounds().max.y, pos(g).y, 0.03f) << g->name() << " floats or is buried";
    }
    // Doorways face out, with their door target straight in front on the pavement.
    for (std::size_t i = 0; i < s.town.houseDoorways.size(); ++i) {
        const Transform& hinge = s.town.houseDoorways[i]->transform();
        const Vec3 target = pos(s.town.houseDoorTargets[i]);
        // The anchor is the hinge at one edge of the doorway, so the distance and the direction to
        // the target are taken from a point 0.6 m along the opening.
        const Vec3 middle = hinge.position() + hinge.right() * 0.6f;
        const Vec3 ahead = target - middle;
        EXPECT_NEAR(Vec2(ahead.x, ahead.z).length(), 0.86f, 0.1f) << hinge.gameObject().name();
        // A dot product above 0.99 allows about 8 degrees between the door's facing and the way to
        // its target.
        EXPECT_GT(dot(hinge.forward(), Vec3{ahead.x, 0, ahead.z}.normalized()), 0.99f);
        EXPECT_FALSE(crowded(middle, 0.3f, 0.5f, 1.8f))
            << "the doorway of " << hinge.gameObject().name();
    }
}

/// Distance on the ground from (x, z) to a building's footprint (0 inside it).
float toFootprint(const Vellmora::town::Building& b, float x, float z) {
    // On each axis this is how far the point lies beyond the footprint, or 0 between its edges.
    // For a footprint of x 0 to 10 and z 0 to 5, the point (13, 9) gives 3 and 4, so a distance of
    // 5.
    const float dx = std::max({b.minX - x, 0.0f, x - b.maxX});
    const float dz = std::max({b.minZ - z, 0.0f, z - b.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

TEST(Town, TreesLampsAndBenchesStandClearOfTheBuildings) {
    namespace T = Vellmora::town;
    // Works from the plan's tables alone, without building a scene, so a misplaced entry is
    // reported by its own coordinates.
    for (const T::Building& b : T::kBuildings) {
        for (const T::Tree& tree : T::kTrees)
            EXPECT_GT(toFootprint(b, tree.x, tree.z), tree.crown * 0.8f)
                << "the tree at " << tree.x << "," << tree.z << " grows into " << b.name;
        // Lamps are stored as Vec2, whose y holds the z coordinate on the ground.
        for (const Vec2& lamp : T::kLamps)
            EXPECT_GT(toFootprint(b, lamp.x, lamp.y), 0.5f)
                << "the lamp at " << lamp.x << "," << lamp.y;
        for (const T::Bench& bench : T::kBenches)
            EXPECT_GT(toFootprint(b, bench.x, bench.z), 0.4f)
                << "the bench at " << bench.x << "," << bench.z;
    }
}

/// The player's capsule walks up from the road, over the kerb, along the pavement and
/// through the doorway into the store.
TEST(Town, ThePlayerWalksFromTheRoadIntoTheStore) {
    CharacterController* body = nullptr;
    TownScene s([&body](Scene& scene) {
        GameObject& go = scene.createObject("Player");
        go.setTag("Player");
        go.transform().setPosition({12, 0.02f, 1});
        // The capsule is 1.8 m high and centred 0.9 m up, which puts the object's position at its
        // feet.
        body = &go.addComponent<CharacterController>(0.35f, 1.8f, Vec3{0, 0.9f, 0});
    });
    ASSERT_NE(body, nullptr);
    const WorldBounds inside = s.town.storeInterior->getComponent<BoxCollider>()->bounds();
    const Vec3 goal{inside.center().x, 0, inside.center().z};
    // At 0.06 m a step, 600 steps cover at most 36 m. The limit ends the walk when the body is
    // stuck, and the distance check afterwards then reports where it stopped.
    for (int i = 0; i < 600; ++i) {
        const Vec3 at = body->transform().position();
        const Vec3 to = goal - at;
        // Aims straight at the goal again on each step, with no path finding, so the line from the
        // start to the middle of the store must lead through the doorway.
        const Vec3 step = Vec3{to.x, 0, to.z}.normalized() * 0.06f;
        // The small downward part keeps pressing the body onto the ground, so it settles again
        // after climbing the kerb.
        body->move(step + Vec3{0, -0.05f, 0});
        if (flat(at, goal) < 0.2f) break;
    }
    const Vec3 end = body->transform().position();
    EXPECT_LT(flat(end, goal), 0.3f) << "stopped at " << end.x << "," << end.y << "," << end.z;
    // Tests the middle of the body, because the volume begins slightly above the floor and the
    // feet would lie outside it.
    EXPECT_TRUE(inside.contains(end + Vec3{0, 0.9f, 0}));
}

TEST(Town, StaysWithinItsBudgetAndDrawsInAFewBatches) {
    TownScene s([](Scene& scene) {
        GameObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({-44, 1.7f, -1.6f});
        cam.transform().lookAt({60, 3, 0.8f});
        cam.addComponent<Camera>().farClipPlane = 400;
    });
    // The null renderer has to be in place before the first frame, as the statistics below are
    // read from the Renderer service.
    installNullRenderer(*s.eng);
    // Two frames run first, so that one-off work at the start stays out of the measured ones.
    s.frames(2);
    // The figure printed below is the mean of a few frames, not one noisy sample.
    double prepare = 0;
    for (int i = 0; i < 10; ++i) {
        s.frames(1);
        prepare += s.eng->service<Renderer>()->lastFrameStats().cpuMilliseconds / 10;
    }
    const std::size_t objects = s.scene().objectCount();
    EXPECT_GT(objects, 600u) << "the town is missing its parts";
    EXPECT_LT(objects, 1800u);
    std::set<const Material*> materials;
    std::set<const Mesh*> meshes;
    for (MeshRenderer* r : s.scene().findObjectsOfType<MeshRenderer>()) {
        // A renderer with a material copy of its own would no longer share it with its neighbours.
        // The sets below count distinct pointers, so such copies would also raise the material
        // total.
        EXPECT_FALSE(r->hasInstancedMaterials()) << r->gameObject().name();
        for (const MaterialPtr& m : r->sharedMaterials())
            materials.insert(m.get());
        meshes.insert(r->mesh().get());
    }
    EXPECT_LT(materials.size(), 60u);
    EXPECT_LE(meshes.size(), 8u) << "shapes share their meshes";
    const RenderStats& st = s.eng->service<Renderer>()->lastFrameStats();
    std::printf("town: %zu objects, %zu materials, %zu meshes; Main Street view: %d draw calls, %d "
                "batches, "
                "%d visible renderers, %.3f ms to prepare a frame (null renderer)\n",
                objects, materials.size(), meshes.size(), st.drawCalls, st.batches,
                st.visibleRenderers, st.cpuMilliseconds);
    // The lower limit gives the next one its meaning, since an empty view would also need few draw
    // calls. More than 300 renderers in fewer than 60 calls means over five renderers a call on
    // average.
    EXPECT_GT(st.visibleRenderers, 300);
    EXPECT_LT(st.drawCalls, 60);
}

} // namespace
