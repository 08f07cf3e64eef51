// Ray and sphere queries.
#include <gtest/gtest.h>

#include <memory>

#include "../support/physics_helpers.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"

using namespace engine;
using testing_support::makeBox;
using testing_support::PhysicsFixture;

namespace {

/// A shape whose surface facing -z lies at z = 0.
enum class Kind { Box, Sphere, Capsule, Mesh };
// Checks ray casts, sphere overlaps and sphere checks against boxes, spheres, capsules and meshes
// placed at known distances. Most rays start at the origin and run along +z, so an expected
// distance is simply the z of the nearest face: a unit box centred at 2.5 is hit at 2. Tests that
// loop over shape kinds build them through makeShape, which lines up their front surfaces so that
// one expected value fits them all. Queries see the physics world rather than the transforms, so a
// test that moves an object must step or sync before the new place counts.
const char* kindName(Kind k) {
    switch (k) {
    case Kind::Box:
        return "box";
    case Kind::Sphere:
        return "sphere";
    case Kind::Capsule:
        return "capsule";
    case Kind::Mesh:
        return "mesh";
    }
    return "?";
}

// Places the shape so that its nearest point to a viewer on the -z side is exactly at surfaceZ.
// Each kind needs its own offset, the distance from its centre to that point: 0.5 for the box and
// sphere, 1 for the capsule and 0 for the flat mesh.
GameObject& makeShape(Scene& s, Kind kind, float surfaceZ) {
    GameObject& g = s.createObject(kindName(kind));
    switch (kind) {
    case Kind::Box:
        g.transform().setPosition({0, 0, surfaceZ + 0.5f});
        g.addComponent<BoxCollider>();
        break;
    case Kind::Sphere:
        g.transform().setPosition({0, 0, surfaceZ + 0.5f});
        g.addComponent<SphereCollider>(0.5f);
        break;
    case Kind::Capsule:
        // Lying along z: the ray meets a cap.
        g.transform().setPosition({0, 0, surfaceZ + 1.0f});
        // Radius 0.5, height 2 and axis 2, which is z. The height includes both caps, which is why
        // the centre sits 1 behind the surface.
        g.addComponent<CapsuleCollider>(0.5f, 2.0f, 2);
        break;
    case Kind::Mesh:
        // A wall quad facing -z (front faces: cross(b - a, c - a) points at -z).
        g.transform().setPosition({0, 0, surfaceZ});
        // The two triangles share the diagonal from corner 0 to corner 2, which passes through x =
        // y = 0. Rays along the z axis therefore strike exactly that shared edge, and it must not
        // leak.
        g.addComponent<MeshCollider>(
            std::vector<Vec3>{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
            std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
        break;
    }
    return g;
}

TEST(RaycastTest, TwoUnitRayMissesAt2_1AndHitsAt1_9) {
    struct Case {
        float surface;
        bool hit;
    };
    // The limit of 2 is inclusive: a surface at exactly 2.0 is hit, while one 0.0001 further is
    // not.
    const Case cases[] = {{2.1f, false}, {1.9f, true}, {2.0f, true}, {2.0001f, false}};
    for (Kind kind : {Kind::Box, Kind::Sphere, Kind::Capsule, Kind::Mesh}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kindName(kind) << " at " << c.surface);
            PhysicsFixture f;
            GameObject& g = makeShape(f.scene(), kind, c.surface);
            auto hit = Physics::raycast(Ray::make({0, 0, 0}, {0, 0, 1}), 2.0f);
            // An assert rather than an expect, since the lines below read the hit and must not run
            // when a wanted one is absent.
            ASSERT_EQ(hit.has_value(), c.hit);
            if (!c.hit) continue;
            EXPECT_NEAR(hit->distance, c.surface, 1e-5f);
            EXPECT_NEAR(hit->point.z, c.surface, 1e-5f);
            EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
            EXPECT_EQ(&hit->gameObject(), &g);
        }
    }
}

TEST(RaycastTest, RaycastAllGivesOneHitPerColliderNearestFirst) {
    PhysicsFixture f;
    // Created out of order, so returning hits in creation order would fail. The front faces are at
    // 7, 3 and 5, and Aside begins at x = 2.5, clear of the ray.
    makeBox(f.scene(), "Far", {0, 0, 7.5f});
    makeBox(f.scene(), "Near", {0, 0, 3.5f});
    makeBox(f.scene(), "Middle", {0, 0, 5.5f});
    makeBox(f.scene(), "Aside", {3, 0, 5});
    const auto hits = Physics::raycastAll(Vec3{0, 0, 0}, Vec3::forward(), 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject().name(), "Near");
    EXPECT_EQ(hits[1].gameObject().name(), "Middle");
    EXPECT_EQ(hits[2].gameObject().name(), "Far");
    EXPECT_FLOAT_EQ(hits[1].distance, 5.0f);
    EXPECT_EQ(Physics::raycast(Vec3{0, 0, 0}, Vec3::forward())->gameObject().name(), "Near");
    // The limit lies between the faces at 3 and 5, so it cuts off all but Near.
    EXPECT_EQ(Physics::raycastAll(Vec3{0, 0, 0}, Vec3::forward(), 4.5f).size(), 1u);
}

TEST(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
    // (Meshes have no inside; their back faces are not hit, see below.)
    for (Kind kind : {Kind::Box, Kind::Sphere, Kind::Capsule}) {
        SCOPED_TRACE(kindName(kind));
        PhysicsFixture f;
        // Starts inside the shape, then a wall further on.
        makeShape(f.scene(), kind, -0.2f);
        makeBox(f.scene(), "Wall", {0, 0, 10.5f}, {4, 4, 1});
        auto hit = Physics::raycast(Vec3{0, 0, 0}, Vec3::forward());
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject().name(), "Wall");
        EXPECT_FLOAT_EQ(hit->distance, 10.0f);
        // The far side of the enclosing shape is not reported either: only the wall counts.
        EXPECT_EQ(Physics::raycastAll(Vec3{0, 0, 0}, Vec3::forward()).size(), 1u);
    }
}

TEST(RaycastTest, LayerMasksAreReadFromTheObjectsAtQueryTime) {
    PhysicsFixture f;
    GameObject& shelf = makeBox(f.scene(), "Shelf", {0, 0, 2.5f});
    GameObject& wall = makeBox(f.scene(), "Wall", {0, 0, 5.5f});
    // Changed after the collider was made, with no step or sync before the queries, so a layer
    // copied at creation would give wrong answers here.
    shelf.setLayer(8);
    const Ray ray = Ray::make({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(&Physics::raycast(ray)->gameObject(), &shelf);
    EXPECT_EQ(&Physics::raycast(ray, 100, LayerMask::of(0))->gameObject(), &wall);
    EXPECT_EQ(&Physics::raycast(ray, 100, LayerMask::of(8))->gameObject(), &shelf);
    EXPECT_FALSE(Physics::raycast(ray, 100, LayerMask::none()));
    shelf.setLayer(Layers::IgnoreRaycast);
    EXPECT_EQ(&Physics::raycast(ray)->gameObject(), &wall) << "skipped by the default mask";
    EXPECT_EQ(&Physics::raycast(ray, 100, LayerMask::all())->gameObject(), &shelf);
    // The shelf has left layer 0 by now, and the wall, which begins at z = 5, is far outside this
    // small sphere, so nothing is left to find.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 2.5f}, 0.1f, LayerMask::of(0)).size(), 0u);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 2.5f}, 0.1f, LayerMask::all()).size(), 1u);
}

TEST(RaycastTest, TriggersAreHitUnlessIgnored) {
    PhysicsFixture f;
    GameObject& zone = makeBox(f.scene(), "Zone", {0, 0, 2.5f}, {1, 1, 1}, true);
    makeBox(f.scene(), "Wall", {0, 0, 5.5f});
    const Ray ray = Ray::make({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(&Physics::raycast(ray)->gameObject(), &zone);
    EXPECT_EQ(Physics::raycast(ray, 100, kDefaultRaycastLayers, QueryTriggers::Ignore)
                  ->gameObject()
                  .name(),
              "Wall");
    // The sphere lies wholly inside the zone and touches nothing else, so the two answers differ
    // only through the trigger setting.
    EXPECT_TRUE(Physics::checkSphere({0, 0, 2.5f}, 0.1f));
    EXPECT_FALSE(
        Physics::checkSphere({0, 0, 2.5f}, 0.1f, kDefaultRaycastLayers, QueryTriggers::Ignore));
}

TEST(RaycastTest, OverlapSphereFindsWhatItTouches) {
    PhysicsFixture f;
    makeBox(f.scene(), "Box", {0, 0, 0}); // faces at +-0.5
    GameObject& ball = f.scene().createObject("Ball");
    ball.transform().setPosition({3, 0, 0});
    ball.addComponent<SphereCollider>(0.5f);
    GameObject& pole = f.scene().createObject("Pole");
    pole.transform().setPosition({0, 0, 3});
    pole.addComponent<CapsuleCollider>(0.25f, 4.0f, 1);
    struct Case {
        Vec3 center;
        float radius;
        std::vector<std::string> names;
    };
    // Several rows sit just either side of a gap. From x = 1 the box face is 0.5 away, so 0.49
    // misses and 0.51 touches; from x = 1.5 both box and ball are 1.0 away. The pole spans y from
    // -2 to 2 with its upper cap centre at 1.75: the point {0, 1.9, 3.5} is 0.522 from that
    // centre, thus 0.272 from the surface, within 0.3.
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, {"Box"}},
        {{1.0f, 0, 0}, 0.49f, {}},
        {{1.0f, 0, 0}, 0.51f, {"Box"}},
        {{0.9f, 0.9f, 0}, 0.55f, {}}, // the box's edge is 0.566 away
        {{0.9f, 0.9f, 0}, 0.57f, {"Box"}},
        {{2.0f, 0, 0}, 0.6f, {"Ball"}},
        {{1.5f, 0, 0}, 1.01f, {"Box", "Ball"}},
        {{0, 1.9f, 3.5f}, 0.3f, {"Pole"}},
        {{0, 2.4f, 3.0f}, 0.1f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius);
        std::vector<std::string> names;
        for (Collider* col : Physics::overlapSphere(c.center, c.radius))
            names.push_back(col->gameObject().name());
        // Both lists are sorted because the test makes no demand on the order of overlaps.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(Physics::checkSphere(c.center, c.radius), !expected.empty());
    }
}

TEST(RaycastTest, MovesMadeInCodeAreSeenAfterTheNextStepOrASync) {
    PhysicsFixture f;
    GameObject& crate = makeBox(f.scene(), "Crate", {0, 0, 2.5f});
    const Ray ray = Ray::make({0, 0, 0}, {0, 0, 1});
    crate.transform().setPosition({0, 0, 4.5f});
    // The transform says 4.5, but the ray still finds the old face at 2.0.
    EXPECT_FLOAT_EQ(Physics::raycast(ray)->distance, 2.0f) << "not synced yet";
    Physics::syncTransforms();
    EXPECT_FLOAT_EQ(Physics::raycast(ray)->distance, 4.0f);
    crate.transform().setPosition({0, 0, 6.5f});
    // A physics step picks up moved transforms by itself, without an explicit sync.
    f.physicsSteps(1);
    EXPECT_FLOAT_EQ(Physics::raycast(ray)->distance, 6.0f);
    // Scale of a parent counts (world scale).
    GameObject& parent = f.scene().createObject("Parent");
    crate.transform().setParent(&parent.transform());
    parent.transform().setLocalScale({1, 1, 3});
    Physics::syncTransforms();
    // The parent's scale stretches both the offset and the box: the centre goes to 19.5 and the
    // half depth to 1.5, so the front face is at 18.
    EXPECT_NEAR(Physics::raycast(ray)->distance, 6.5f * 3 - 1.5f, 1e-4f);
    // Disabled colliders are gone at once.
    crate.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast(ray));
}

TEST(RaycastTest, MeshBackFacesAreNotHit) {
    PhysicsFixture f;
    makeShape(f.scene(), Kind::Mesh, 2.0f);
    EXPECT_TRUE(Physics::raycast(Vec3{0, 0, 0}, Vec3::forward()));
    EXPECT_FALSE(Physics::raycast(Vec3{0, 0, 4}, Vec3::back()));
    // Unlike rays, spheres do touch the mesh from behind: the centre is 0.2 past the quad, within
    // the radius 0.25. At 2.3 the gap of 0.3 is too wide.
    EXPECT_TRUE(Physics::checkSphere({0.5f, 0, 2.2f}, 0.25f));
    EXPECT_FALSE(Physics::checkSphere({0.5f, 0, 2.3f}, 0.25f));
}

} // namespace
