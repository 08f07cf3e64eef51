// What the frame builder keeps between frames: the culling grid agrees with testing
// every sphere, still things are prepared once, and every kind of change (placement
// through a parent, mesh, material, shadow setting, removal) reaches the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "../support/engine_fixture.h"
#include "../support/render_scene.h"
#include "engine/core/random.h"
#include "engine/platform/platform_module.h"
#include "engine/render/null_renderer.h"
#include "engine/render/occlusion.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_grid.h"
#include "engine/render/render_registry.h"

using namespace engine;
using testing_support::addMainCamera;
using testing_support::addShape;
using testing_support::addSun;

namespace {

// ---- the culling grid ------------------------------------------------------------------

std::set<std::uint32_t> culled(const RenderGrid& g, const Frustum& f) {
    // A set drops order and repeats, so the comparison with brute() is on membership alone,
    // whatever order the grid visits its cells in.
    std::set<std::uint32_t> out;
    // The grid hands over runs of entries. When inside is true the whole run is accepted without a
    // sphere test. Otherwise the callback must test each sphere itself, or items from a cell that
    // merely touches the frustum would be counted as seen.
    g.cull(f, [&](const RenderGrid::Entry* e, const RenderGrid::Entry* end, bool inside) {
        for (; e != end; ++e)
            if (inside || f.sphere(e->centre, e->radius)) out.insert(e->item);
    });
    return out;
}

// The test's own record of one grid item. Its index in the vector is the item number the grid
// knows it by, and present stays false until the item is placed.
struct Sphere {
    Vec3 c;
    float r;
    bool present = false;
};

std::set<std::uint32_t> brute(const std::vector<Sphere>& spheres, const Frustum& f) {
    std::set<std::uint32_t> out;
    // The reference answer: the same sphere test as culled(), but on every present item and with
    // no cells involved. Indices serve as item numbers, so both sets can be compared directly.
    for (std::uint32_t i = 0; i < spheres.size(); ++i)
        if (spheres[i].present && f.sphere(spheres[i].c, spheres[i].r)) out.insert(i);
    return out;
}

// The grid must find exactly what testing each sphere finds, while items come, move
// (within a cell and across cells), grow wider than a cell, go and get renumbered.
TEST(RenderGrid, FindsExactlyWhatTestingEverySphereFinds) {
    // Radii reach 40, so with the small cells a wide item spans many of them, while at 16 most
    // items are much smaller than their cell.
    for (const float cellSize : {1.0f, 4.0f, 16.0f}) {
        SCOPED_TRACE(cellSize);
        // Seeded with 10, 40 or 160 rather than from a clock, so each cell size runs its own
        // sequence and a failing round can be run again.
        RandomSource rng(static_cast<std::uint64_t>(cellSize * 10));
        RenderGrid grid(cellSize);
        std::vector<Sphere> spheres(400);
        // Serves for the first fill and for later jumps: set() must take a new item, one already
        // in the grid and one erased before. The record and the grid get the same values, which
        // the comparison rests on.
        const auto place = [&](std::uint32_t i) {
            Sphere& s = spheres[i];
            // The upper bound of an integer range is exclusive (range(0, 400) below indexes 400
            // spheres), so this draws 0 to 9 and makes about one item in ten wide.
            const bool wide = rng.range(0, 10) == 0;
            s = {{rng.range(-60.0f, 60.0f), rng.range(-2.0f, 8.0f), rng.range(-60.0f, 60.0f)},
                 wide ? rng.range(5.0f, 40.0f) : rng.range(0.05f, 1.5f),
                 true};
            grid.set(i, s.c, s.r);
        };
        for (std::uint32_t i = 0; i < spheres.size(); ++i)
            place(i);
        // Each round makes 120 edits and only then checks, so errors that need several edits of
        // the same item to build up can show.
        for (int round = 0; round < 6; ++round) {
            for (int k = 0; k < 120; ++k) {
                const auto i = static_cast<std::uint32_t>(rng.range(0, 400));
                // Draws 0 to 3, so default stands for 3 and the four kinds of edit are equally
                // likely.
                switch (rng.range(0, 4)) {
                case 0: // a small step, most likely within its cell
                    // Without this test set() would put an absent item back into the grid while
                    // the record still calls it absent.
                    if (spheres[i].present) {
                        spheres[i].c = spheres[i].c + Vec3{rng.range(-0.3f, 0.3f), 0, 0.2f};
                        grid.set(i, spheres[i].c, spheres[i].r);
                    }
                    break;
                case 1:
                    place(i);
                    break;
                case 2:
                    // The item may already be absent, so erasing one that is not there must change
                    // nothing.
                    grid.erase(i);
                    spheres[i].present = false;
                    break;
                default: { // renumber into a free number
                    const auto to = static_cast<std::uint32_t>(rng.range(0, 400));
                    // Leaves the switch, not the loop. It also covers to == i: a present i makes
                    // spheres[to] present as well, so an item is never renumbered onto itself or
                    // over another.
                    if (!spheres[i].present || spheres[to].present) break;
                    grid.renumber(i, to);
                    // Copy first, then clear the source: the copy carries present = true to the
                    // new number, and the old number becomes free for later edits.
                    spheres[to] = spheres[i];
                    spheres[i].present = false;
                }
                }
            }
            // Comes after the round's edits and before anything is read, so the grid is queried
            // only in its tidied state.
            grid.tidy();
            std::size_t present = 0;
            for (std::uint32_t i = 0; i < spheres.size(); ++i) {
                // The flag adds 0 or 1. The size check after the loop catches what the checks per
                // item cannot, such as a count that drifted through repeated set, erase or
                // renumber calls.
                present += spheres[i].present;
                EXPECT_EQ(grid.contains(i), spheres[i].present) << i;
            }
            EXPECT_EQ(grid.size(), present);
            for (int view = 0; view < 8; ++view) {
                const Vec3 eye{rng.range(-50.0f, 50.0f), rng.range(1.0f, 30.0f),
                               rng.range(-50.0f, 50.0f)};
                const Quat look = Quat::euler(rng.range(-30.0f, 80.0f), rng.range(0.0f, 360.0f), 0);
                // Odd views are perspective and even ones orthographic, so both slanted and
                // parallel side planes meet the cells.
                const Mat4 proj = view % 2 ? Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 45)
                                           : Mat4::orthographic(20, 1.0f, 0.0f, 80);
                // Projection times view gives planes in world space, where the spheres are kept,
                // so neither side has to transform them.
                const Frustum f(proj * Mat4::view(eye, look));
                EXPECT_EQ(culled(grid, f), brute(spheres, f))
                    << "round " << round << " view " << view;
            }
        }
    }
}

TEST(Frustum, BoxesInsideOutsideAndAcross) {
    // The volume reaches from -5 to 5 in x and y and, with the eye at z = -10 and a depth of 20,
    // from -10 to 10 in z. So "beside" starts at x = 6, past the side plane, and "behind" ends at
    // z = -11, before the near one.
    const Frustum f(Mat4::orthographic(5, 1.0f, 0.0f, 20) *
                    Mat4::view({0, 0, -10}, Quat::identity()));
    struct Case {
        const char* name;
        Vec3 lo, hi;
        Frustum::Side side;
    };
    // The last case encloses the whole volume: none of its corners lies in the frustum, yet it
    // must count as Crossing, since taking it for Outside would lose everything in such a cell.
    for (const Case c :
         {Case{"inside", {-1, -1, -1}, {1, 1, 1}, Frustum::Side::Inside},
          Case{"beside", {6, -1, -1}, {8, 1, 1}, Frustum::Side::Outside},
          Case{"behind", {-1, -1, -14}, {1, 1, -11}, Frustum::Side::Outside},
          Case{"across the edge", {4, -1, -1}, {6, 1, 1}, Frustum::Side::Crossing},
          Case{"round it all", {-50, -50, -50}, {50, 50, 50}, Frustum::Side::Crossing}}) {
        EXPECT_EQ(f.box(c.lo, c.hi), c.side) << c.name;
    }
}

// ---- occlusion -------------------------------------------------------------------------

TEST(Occlusion, HidesOnlyWhatLiesWhollyBehindTheBoxes) {
    // From the origin along +z: a wall 4 m wide and 3 m tall whose face is 5 m away,
    // two boards with a 5 cm gap 5 m off to the right, and a long side wall that runs
    // past the camera (cut at the near plane).
    const Mat4 view = Mat4::view({0, 0, 0}, Quat{});
    const Mat4 projection = Mat4::perspective(60, 16.0f / 9.0f, 0.1f, 100);
    // The local box is a unit cube (half extents 0.5) and the matrix scales it, so size is in full
    // metres. A centre at z = 5.05 with a depth of 0.1 puts the front face at z = 5.
    const auto box = [](Vec3 centre, Vec3 size) {
        return std::pair{Mat4::trs(centre, Quat{}, size), Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}};
    };
    // The wall covers x from -2 to 2 and y from -1.5 to 1.5. The boards cover x from 2.025 to
    // 3.925 and from 4.075 to 5.975, both with y from 2 to 3. The side wall has its inner face at
    // x = -1.45 and runs from z = -5 to 25, through the camera's own depth.
    const std::vector<std::pair<Mat4, Bounds>> boxes = {
        box({0, 0, 5.05f}, {4, 3, 0.1f}), box({2.975f, 2.5f, 5.05f}, {1.9f, 1, 0.1f}),
        box({5.025f, 2.5f, 5.05f}, {1.9f, 1, 0.1f}), box({-1.5f, 0, 10}, {0.1f, 4, 30})};
    OcclusionBuffer b;
    // The eye and the near distance are passed besides the matrices and must agree with them: the
    // origin and 0.1 here too.
    b.begin(view, projection, {0, 0, 0}, 0.1f);
    EXPECT_FALSE(b.hidden({0, 0, 10}, 0.2f)) << "nothing drawn hides nothing";
    for (const auto& [model, local] : boxes)
        b.addBox(model, local);
    // Boxes placed from a damaged save draw nothing and break nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = 1e30f;
    // Added after the good boxes and before finish(), so damage they did to the buffer would
    // change the answers in the table below. The value named inf is finite, but its square
    // overflows a float.
    for (const Vec3 broken : {Vec3{nan, 0, 5}, Vec3{inf, 0, 5}, Vec3{0, -inf, inf}})
        b.addBox(Mat4::trs(broken, Quat{}, {4, 3, 0.1f}), Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}});
    // Here the position is sound and the size is broken, so the bad number enters through the
    // scale of the matrix instead.
    b.addBox(Mat4::trs({0, 0, 5}, Quat{}, {nan, 3, 1}), Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}});
    b.finish();
    struct Case {
        const char* name;
        Vec3 centre;
        float radius;
        bool hidden;
    };
    // To check a case, project its centre from the eye onto the faces at z = 5. {8, 5, 10} lands
    // at (4, 2.5), in the middle of the gap, while {5.5, 5, 10} lands at (2.75, 2.5), on the first
    // board. {4.1, 0, 10} lands at x = 2.05, just past the wall's edge at 2.
    for (const Case c : {
             Case{"behind the wall", {0, 0, 10}, 0.2f, true},
             Case{"big, far behind the wall", {0.3f, 0.2f, 30}, 2.0f, true},
             Case{"in front of the wall", {0, 0, 3}, 0.2f, false},
             Case{"through the wall's face", {0, 0, 5}, 0.2f, false},
             Case{"peeking past its edge", {4.1f, 0, 10}, 0.2f, false},
             Case{"above it", {0, 3.2f, 10}, 0.2f, false},
             Case{"behind the gap between the boards", {8, 5, 10}, 0.02f, false},
             Case{"behind a board", {5.5f, 5, 10}, 0.05f, true},
             Case{"behind the side wall that runs past the camera", {-2.5f, 0, 6}, 0.3f, true},
             Case{"beside the camera", {0.5f, 0, 0.05f}, 0.2f, false},
             Case{"behind the camera", {0, 0, -10}, 0.2f, false},
             Case{"off the screen", {40, 0, 10}, 0.2f, false},
             Case{"not a number", {nan, 0, 10}, 0.2f, false},
             Case{"of no size that can be had", {0, 0, 10}, nan, false},
             Case{"huge", {0, 0, 10}, inf, false},
             Case{"behind the wall, however far", {0, 0, inf}, 0.2f, true},
         }) {
        // False means only "not proven hidden". Things off the screen, behind the camera or with
        // broken numbers get it too, so a doubtful object is drawn rather than lost.
        EXPECT_EQ(b.hidden(c.centre, c.radius), c.hidden) << c.name;
    }
}

// ---- the draw cache through the null renderer ----------------------------------------

class DrawCacheTest : public ::testing::Test {
protected:
    /// The null renderer at the highest level, whose sun casts shadows.
    static void draw(testing_support::EngineFixture& f) {
        // Draws nothing itself. It sets the level and installs the renderer, so frames() must run
        // before frame() has anything to show.
        QualitySettings::setQualityLevel(2);
        installNullRenderer(*f.eng);
    }
    // A running total read through the shared registry, which may already hold earlier work. Tests
    // therefore save a value and compare differences.
    static std::uint64_t prepared() { return RenderRegistry::instance().draws().preparedCount(); }
    // A reference to the renderer's last frame, so it is fetched again after each frames() call.
    // Results that must outlive the next frame are copied, as drawnAt() does.
    static const PreparedFrame& frame(testing_support::EngineFixture& f) {
        return f.eng->service<NullRenderer>()->lastFrame();
    }
    /// World positions of the instances the camera pass draws opaque.
    static std::multiset<std::pair<int, int>> drawnAt(const PreparedFrame& fr) {
        // Keys are x and z in tenths of a metre, rounded so that float noise does not matter: x =
        // -4.5 becomes -45. Height is dropped, and a multiset keeps two instances that share x and
        // z apart.
        std::multiset<std::pair<int, int>> out;
        const CameraPass& p = fr.cameras.at(0);
        for (std::uint32_t b = p.opaque.begin; b < p.opaque.end; ++b)
            for (std::uint32_t k = 0; k < fr.batches[b].instanceCount; ++k) {
                // A batch names a run in the frame's one instance array, so k counts from
                // firstInstance. Elements 12 and 14 of the model matrix are the x and z of its
                // translation.
                const InstanceData& d = fr.instances[fr.batches[b].firstInstance + k];
                out.insert({static_cast<int>(std::lround(d.model[12] * 10)),
                            static_cast<int>(std::lround(d.model[14] * 10))});
            }
        return out;
    }
    static std::uint32_t shadowInstances(const PreparedFrame& fr) {
        std::uint32_t n = 0;
        // The shadow range indexes the same batches array as the camera passes.
        for (std::uint32_t b = fr.shadow.batches.begin; b < fr.shadow.batches.end; ++b)
            n += fr.batches[b].instanceCount;
        return n;
    }
};

TEST_F(DrawCacheTest, StillThingsArePreparedOnceAndEveryChangeReachesTheNextFrame) {
    auto paint = std::make_shared<Material>("Standard", Color::white());
    testing_support::EngineFixture f([&](Scene& s) {
        addMainCamera(s, {0, 6, -14}, {0, 0, 4});
        addSun(s);
        GameObject& shelf = s.createObject("Shelf");
        // Three rows of ten under the shelf: i = 0 sits at (-4.5, 1, 0) and i = 29 at (4.5, 1, 2).
        // Being children, they can be moved later through the parent alone.
        for (int i = 0; i < 30; ++i) {
            GameObject& p = s.createObject("Product", &shelf.transform());
            p.transform().setLocalPosition(
                {static_cast<float>(i % 10) - 4.5f, 1, static_cast<float>(i / 10)});
            p.transform().setLocalScale({0.3f, 0.3f, 0.3f});
            p.addComponent<MeshRenderer>(Mesh::box(), paint);
        }
        for (int i = 0; i < 10; ++i)
            addShape(s, "Loose", Mesh::box(), paint, {static_cast<float>(i) - 4.5f, 0, 6},
                     {0.5f, 0.5f, 0.5f});
    });
    draw(f);
    f.frames(1);
    const std::uint64_t first = prepared();
    // At least, not exactly, since the total may include preparations from before this scene.
    EXPECT_GE(first, 40u);
    EXPECT_EQ(drawnAt(frame(f)).size(), 40u);
    f.frames(3);
    EXPECT_EQ(prepared(), first) << "nothing changed, nothing was prepared again";

    // Moving the shelf moves its 30 products, and only they are prepared again.
    f.scene().find("Shelf")->transform().setPosition({0, 0, 2});
    f.frames(1);
    // The ten loose boxes are not under the shelf, so a count above 30 would mean untouched things
    // were prepared too.
    EXPECT_EQ(prepared(), first + 30);
    // The first product has local z = 0 and the shelf now stands at 2, hence {-45, 20}. The rows
    // now lie at z = 2, 3 and 4, so nothing may remain at the old {-45, 0}.
    EXPECT_EQ(drawnAt(frame(f)).count({-45, 20}), 1u) << "the first product drawn where it is now";
    EXPECT_EQ(drawnAt(frame(f)).count({-45, 0}), 0u);

    // A colour edit reaches every instance without preparing anything.
    paint->setColor(Color(1, 0, 0));
    f.frames(1);
    EXPECT_EQ(prepared(), first + 30);
    for (const InstanceData& d : frame(f).instances) {
        if (d.color[3] > 0) {
            EXPECT_EQ(d.color[1], 0.0f);
        }
    }

    // A highlight reaches its renderer's instances alone, without preparing anything.
    MeshRenderer* lit = f.scene().find("Loose")->getComponent<MeshRenderer>();
    // The green part, 0.5, is what the loop below looks for in emission[1]. It is exact in binary,
    // so comparing with == is sound.
    lit->setHighlight(Color(0.25f, 0.5f, 0, 0));
    f.frames(1);
    EXPECT_EQ(prepared(), first + 30);
    int glowing = 0;
    for (const InstanceData& d : frame(f).instances)
        if (d.emission[1] == 0.5f) ++glowing;
    EXPECT_EQ(glowing, 1);
    lit->setHighlight(Color(0, 0, 0, 0));
    f.frames(1);
    for (const InstanceData& d : frame(f).instances)
        EXPECT_EQ(d.emission[1], 0.0f);

    // Shadow setting, mesh and a material of its own: each one renderer, each seen.
    const std::uint32_t casters = shadowInstances(frame(f));
    // The indices used below follow the order of this search. The last check of the test relies on
    // loose[3] being the fourth box created, at x = -4.5 + 3 = -1.5.
    std::vector<MeshRenderer*> loose;
    for (MeshRenderer* r : f.scene().findObjectsOfType<MeshRenderer>())
        if (r->gameObject().name() == "Loose") loose.push_back(r);
    ASSERT_EQ(loose.size(), 10u);
    // Assigned straight to the field, not through a setter as with the mesh and material below,
    // yet it must count as a change and be prepared again.
    loose[0]->castShadows = false;
    loose[1]->setMesh(Mesh::sphere());
    auto glass = std::make_shared<Material>("Standard", Color(1, 1, 1, 0.5f));
    glass->transparent = true;
    loose[2]->setSharedMaterial(glass);
    f.frames(1);
    // The 30 products from the move plus one for each of the three renderers changed here.
    EXPECT_EQ(prepared(), first + 33);
    EXPECT_EQ(shadowInstances(frame(f)), casters - 2) << "no shadow from the unset one or glass";
    const CameraPass& pass = frame(f).cameras.at(0);
    // These sizes count batches, not instances: products and loose boxes share a mesh and a
    // material and so fit in one batch.
    EXPECT_EQ(pass.opaque.size(), 2u) << "boxes and the sphere";
    EXPECT_EQ(pass.transparent.size(), 1u);

    // Removing renderers from the middle moves others into their places; each still
    // draws where it is.
    const auto before = drawnAt(frame(f));
    loose[3]->setEnabled(false);
    f.scene().find("Product")->setActive(false);
    f.frames(1);
    auto after = drawnAt(frame(f));
    EXPECT_EQ(after.size(), before.size() - 2);
    // No position may occur more often than before. Together with the exact size this shows that
    // two instances went and none was drawn in another's place.
    for (const auto& p : after)
        EXPECT_GE(before.count(p), after.count(p));
    EXPECT_EQ(after.count({-15, 60}), 0u) << "the disabled one is gone";
}

TEST_F(DrawCacheTest, AFarMeshIsDrawnBeyondItsDistanceInTheViewAndTheShadowMap) {
    auto paint = std::make_shared<Material>("Standard", Color::white());
    // A copy, so it has its own address to tell the meshes apart by, and can be edited later
    // without changing the shared box.
    auto farMesh = std::make_shared<Mesh>(*Mesh::box());
    const std::size_t near = Mesh::sphere()->triangleCount(), far = farMesh->triangleCount();
    // With equal counts the triangle sums below would come out the same whichever mesh was drawn.
    ASSERT_NE(near, far);
    testing_support::EngineFixture f([&](Scene& s) {
        // The eye is at the height of the cans and at z = 0, so a can's z is also its distance.
        addMainCamera(s, {0, 1, 0}, {0, 1, 10});
        addSun(s);
        GameObject& t = s.createTemplate("Can");
        t.addComponent<MeshRenderer>(Mesh::sphere(), paint).setFarMesh(farMesh, 8);
        // Straight ahead, nearer and farther than 8 m; the copy keeps the far mesh.
        for (float z : {2.0f, 5.0f, 10.0f, 20.0f})
            instantiate(t, {0, 1, z}, {});
    });
    draw(f);
    f.frames(1);
    // Per mesh drawn: the distances of its instances, in the view and in the shadow map.
    const auto drawnWith = [&](Range r) {
        // Keyed by the mesh's address, so a can drawn with the wrong mesh lands under the wrong
        // key even though its position is right.
        std::map<const Mesh*, std::multiset<int>> out;
        const PreparedFrame& fr = frame(f);
        for (std::uint32_t b = r.begin; b < r.end; ++b)
            for (std::uint32_t k = 0; k < fr.batches[b].instanceCount; ++k)
                out[fr.batches[b].mesh].insert(static_cast<int>(
                    std::lround(fr.instances[fr.batches[b].firstInstance + k].model[14])));
        return out;
    };
    using Drawn = std::map<const Mesh*, std::multiset<int>>;
    // One expectation for both passes: the shadow map picks the mesh by distance from the camera
    // as well, so a can and its shadow have the same shape.
    const Drawn split{{Mesh::sphere().get(), {2, 5}}, {farMesh.get(), {10, 20}}};
    EXPECT_EQ(drawnWith(frame(f).cameras.at(0).opaque), split);
    EXPECT_EQ(drawnWith(frame(f).shadow.batches), split);
    EXPECT_EQ(frame(f).triangles, static_cast<int>(2 * near + 2 * far));
    EXPECT_EQ(frame(f).shadowTriangles, static_cast<int>(2 * near + 2 * far));

    // Walking up to them brings the near mesh back.
    f.scene().find("Main Camera")->transform().setPosition({0, 1, 9});
    // From z = 9 the cans at 2 and 5 are behind the eye, the one at 10 is 1 m away and the one at
    // 20 is 11 m away, still beyond 8.
    f.frames(1);
    EXPECT_EQ(drawnWith(frame(f).cameras.at(0).opaque),
              (Drawn{{Mesh::sphere().get(), {10}}, {farMesh.get(), {20}}}))
        << "only what lies ahead, the nearer one fine";

    // An edit of the far mesh reaches the frame; without a far mesh the near one is
    // drawn at every distance.
    f.scene().find("Main Camera")->transform().setPosition({0, 1, 0});
    // The mesh is edited in place and keeps its address, so the change has to be noticed without
    // any renderer being touched. The saved far count is stale from here on.
    farMesh->setGeometry(Mesh::quad()->vertices(), {}, {}, Mesh::quad()->indices());
    f.frames(1);
    EXPECT_EQ(frame(f).triangles, static_cast<int>(2 * near + 2 * Mesh::quad()->triangleCount()));
    for (MeshRenderer* r : f.scene().findObjectsOfType<MeshRenderer>())
        r->setFarMesh(nullptr, 8);
    f.frames(1);
    EXPECT_EQ(drawnWith(frame(f).cameras.at(0).opaque),
              (Drawn{{Mesh::sphere().get(), {2, 5, 10, 20}}}));
}

TEST_F(DrawCacheTest, ThingsBehindAnOccluderAreLeftOutUntilTheyComeIntoView) {
    auto paint = std::make_shared<Material>("Standard", Color::white());
    testing_support::EngineFixture f([&](Scene& s) {
        addMainCamera(s, {0, 1.5f, 0}, {0, 1.5f, 10});
        // It covers x from -2 to 2 at z = 5. Seen from the eye, the boxes at x = -1 and 1, z = 7
        // fall at about 0.71 to either side, well within it, while "Aside" falls at about 2.86,
        // past its end.
        addShape(s, "Back", Mesh::box(), paint, {0, 1.5f, 5}, {4, 3, 0.05f}).occluder = true;
        for (float x : {-1.0f, 0.0f, 1.0f})
            addShape(s, "Behind", Mesh::box(), paint, {x, 1, 7}, {0.2f, 0.2f, 0.2f});
        addShape(s, "Aside", Mesh::box(), paint, {4, 1, 7}, {0.2f, 0.2f, 0.2f});
    });
    draw(f);
    f.frames(1);
    // The back itself is in the list: an occluder must not hide itself.
    EXPECT_EQ(drawnAt(frame(f)), (std::multiset<std::pair<int, int>>{{0, 50}, {40, 70}}))
        << "the back and the one beside it";
    // Walking round the end of the back brings the three into view.
    Transform& eye = f.scene().find("Main Camera")->transform();
    // At z = 6 the eye is already past the back at z = 5, so nothing stands between it and the
    // three boxes.
    eye.setPosition({3, 1.5f, 6});
    eye.lookAt({0, 1, 7});
    f.frames(1);
    for (int x : {-10, 0, 10})
        EXPECT_EQ(drawnAt(frame(f)).count({x, 70}), 1u) << x;
    // The eye returns to the place where the back did hide the three, so what follows depends on
    // the occluder alone.
    eye.setPosition({0, 1.5f, 0});
    eye.lookAt({0, 1.5f, 10});
    // A back that is no longer an occluder, or one of glass, hides nothing.
    MeshRenderer* back = f.scene().find("Back")->getComponent<MeshRenderer>();
    back->occluder = false;
    f.frames(1);
    // The back, the three behind it and the one aside.
    EXPECT_EQ(drawnAt(frame(f)).size(), 5u);
    auto glass = std::make_shared<Material>("Standard", Color(1, 1, 1, 0.4f));
    glass->transparent = true;
    back->setSharedMaterial(glass);
    // The flag is on again, so it is the transparent material alone that keeps the back from
    // hiding things.
    back->occluder = true;
    f.frames(1);
    // drawnAt() reads opaque batches only, so the glass back is missing from the five.
    EXPECT_EQ(drawnAt(frame(f)).size(), 4u) << "the glass is drawn as transparent";
}

TEST_F(DrawCacheTest, AKeyEditOfASharedMaterialSplitsOrJoinsBatches) {
    // Two separate materials with equal contents: batches are joined by what a material holds, not
    // by which object it is.
    auto a = std::make_shared<Material>("Standard", Color::white());
    auto b = std::make_shared<Material>("Standard", Color::white());
    testing_support::EngineFixture f([&](Scene& s) {
        addMainCamera(s, {0, 4, -12}, {0, 0, 0});
        for (int i = 0; i < 8; ++i)
            addShape(s, "Box", Mesh::box(), i % 2 ? a : b, {static_cast<float>(i) - 4, 0, 0});
    });
    draw(f);
    f.frames(1);
    EXPECT_EQ(frame(f).cameras.at(0).opaque.size(), 1u) << "same key: one batch";
    // Only the material is touched, never a renderer, yet the four boxes using it must leave the
    // common batch in the next frame.
    a->setTexture("_MainTex", Texture::solid(Color::red()));
    f.frames(1);
    EXPECT_EQ(frame(f).cameras.at(0).opaque.size(), 2u);
    // Taking the texture away makes both keys equal again, so the split must not outlast its
    // cause.
    a->setTexture("_MainTex", nullptr);
    f.frames(1);
    EXPECT_EQ(frame(f).cameras.at(0).opaque.size(), 1u);
}

} // namespace
