// The map camera follows the player and zooms in steps; the objective arrow is drawn at
// the screen's edge for a target out of view and beside one in view; the map's places
// sit over their spots or on the edge towards them; the guide picks the next place.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../support/ui_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/overlay.h"
#include "engine/ui/rect_transform.h"
#include "game/core/play_suspension.h"
#include "game/core/saved_keys.h"
#include "game/ui/map_and_pointer.h"
#include "game/ui/map_places.h"
#include "game/ui/objective_guide.h"
#include "game/world/shop_script.h"

using namespace Vellmora;
using engine::Vec2;
using engine::Vec3;
using testing_support::UiFixture;

namespace {

void expectNear(Vec2 a, Vec2 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

// ---- the map camera ----

struct MapRig {
    engine::GameObject* player;
    engine::Camera* cam;
    Minimap* map;
};

MapRig buildMap(engine::Scene& s) {
    MapRig r;
    r.player = &s.createObject("Player");
    engine::GameObject& go = s.createObject("MapCamera");
    go.transform().setPosition({0, 120, 0});
    r.cam = &go.addComponent<engine::Camera>();
    r.cam->projection = engine::Camera::Projection::Orthographic;
    r.map = &go.addComponent<Minimap>();
    r.map->player = *r.player;
    return r;
}

TEST(Minimap, ZoomsInStepsOfFiveBetweenThirtyAndSeventy) {
    struct Case {
        float size;
        bool in;
        float after;
    };
    const Case cases[] = {
        {30, true, 30},  {35, true, 30},  {50, true, 45}, {70, false, 70},
        {65, false, 70}, {50, false, 55}, {70, true, 65}, {30, false, 35},
    };
    UiFixture f;
    MapRig r = buildMap(f.scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.in ? " in" : " out"));
        r.cam->orthographicSize = c.size;
        c.in ? r.map->Click_ZoomIn() : r.map->Click_ZoomOut();
        EXPECT_FLOAT_EQ(r.cam->orthographicSize, c.after);
    }
    // From a multiple of 5 in range, no run of presses leaves the range.
    r.cam->orthographicSize = 50;
    for (int i = 0; i < 12; ++i)
        r.map->Click_ZoomOut();
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 70);
    for (int i = 0; i < 12; ++i)
        r.map->Click_ZoomIn();
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 30);
}

TEST(Minimap, FollowsThePlayerAtItsOwnHeightAndTurnsWithTheirYawOnly) {
    UiFixture f;
    MapRig r = buildMap(f.scene());
    r.player->transform().setPosition({12, 3, -7});
    // Looking up and leaning: only the heading reaches the map.
    r.player->transform().setEulerAngles({-20, 135, 10});
    f.frames(1);
    const engine::Transform& t = r.cam->transform();
    EXPECT_NEAR(t.position().x, 12, 1e-4f);
    EXPECT_NEAR(t.position().y, 120, 1e-4f);
    EXPECT_NEAR(t.position().z, -7, 1e-4f);
    const Vec3 down = t.forward();
    EXPECT_NEAR(down.y, -1, 1e-4f) << "straight down";
    // The top of the map is the way the player's heading points.
    const float yaw = r.player->transform().eulerAngles().y * engine::kDeg2Rad;
    EXPECT_NEAR(t.up().x, std::sin(yaw), 1e-4f);
    EXPECT_NEAR(t.up().z, std::cos(yaw), 1e-4f);
}

// ---- the objective pointer ----

struct PointerRig {
    engine::Camera* cam = nullptr;
    TargetPointer* pointer = nullptr;
    engine::GameObject* target = nullptr;
};

/// A 1280 x 720 view from the origin looking along +z, and a target.
PointerRig buildPointer(UiFixture& f, Vec3 targetAt) {
    f.resize(1280, 720);
    PointerRig r;
    engine::GameObject& eye = f.scene().createObject("Eye");
    r.cam = &eye.addComponent<engine::Camera>();
    r.pointer = &eye.addComponent<TargetPointer>();
    r.pointer->arrow = engine::Texture::solid(engine::Color::white());
    r.target = &f.scene().createObject("Target");
    r.target->transform().setPosition(targetAt);
    r.pointer->PointedTarget = *r.target;
    return r;
}

const std::vector<engine::ui::OverlayQuad>& drawn(UiFixture& f) {
    return f.ui().overlayRecorder().quads();
}

Vec2 centreOf(const engine::ui::OverlayQuad& q) {
    return (q.corners[0] + q.corners[2]) * 0.5f;
}

TEST(TargetPointer, AVisibleTargetGetsTheArrowAboveItPointingDown) {
    UiFixture f;
    // With the defaults the aim point is 20 units above the target.
    buildPointer(f, {0, -20, 40});
    f.frames(1);
    ASSERT_EQ(drawn(f).size(), 1u);
    const engine::ui::OverlayQuad& q = drawn(f)[0];
    // The aim point is the screen's centre; the arrow's square hangs 30 px above it,
    // with its left edge's middle there, turned 90 degrees: its right-pointing tip now
    // points down, at the target.
    const Vec2 hover{640, 360 - 30};
    expectNear(q.corners[0], hover + Vec2{15, 0}, 0.05f, "the picture's top-left");
    expectNear(q.corners[1], hover + Vec2{15, 30}, 0.05f, "top-right, turned down");
    expectNear(q.corners[3], hover + Vec2{-15, 0}, 0.05f, "bottom-left");
    EXPECT_EQ(engine::Overlay::matrix(), engine::ui::GuiMatrix{}) << "the turn is undone";
}

TEST(TargetPointer, OffScreenTargetsGetTheArrowOnTheEdgeTowardsThem) {
    struct Case {
        const char* what;
        Vec3 target; ///< the aim point is 20 units above it
        Vec2 expect; ///< centre of the arrow
        float tolerance;
    };
    const Case cases[] = {
        // Far to the right and a little above the view: the right edge, 15 px in.
        {"right", {400, -20 + 40, 100}, {1280 - 15, -1}, 0.5f},
        // Far above and a little to the right: the top edge, 15 px down.
        {"top", {20, 400, 100}, {-1, 15}, 0.5f},
        {"left", {-400, -20, 100}, {15, 360}, 0.5f},
        {"bottom", {0, -900, 100}, {640, 720 - 15}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture f;
        buildPointer(f, c.target);
        f.frames(1);
        ASSERT_EQ(drawn(f).size(), 1u);
        const Vec2 at = centreOf(drawn(f)[0]);
        if (c.expect.x >= 0) {
            EXPECT_NEAR(at.x, c.expect.x, c.tolerance);
        }
        if (c.expect.y >= 0) {
            EXPECT_NEAR(at.y, c.expect.y, c.tolerance);
        }
        EXPECT_GE(at.x, 15 - 0.01f);
        EXPECT_LE(at.x, 1280 - 15 + 0.01f);
        EXPECT_GE(at.y, 15 - 0.01f);
        EXPECT_LE(at.y, 720 - 15 + 0.01f);
    }
}

TEST(TargetPointer, ProjectToEdgeMeetsTheSidesAndTheTopOnALandscapeScreen) {
    UiFixture f;
    PointerRig r = buildPointer(f, {0, 0, 10});
    f.frames(1); // set-up and the sizes of the view
    EXPECT_NEAR(r.pointer->screenSlope, 720.0f / 1280.0f, 1e-6f) << "below 1 on a landscape view";
    struct Case {
        Vec2 towards, expect;
    };
    const Case cases[] = {
        // Shallower than the diagonal: the side edges, inset by half the arrow.
        {{640 + 1000, 360 - 100}, {1265, 360 - 100 * (625.0f / 1000)}},
        {{640 - 1000, 360 + 100}, {15, 360 + 100 * (625.0f / 1000)}},
        // Steeper: the top and the bottom.
        {{640 + 100, 360 - 1000}, {640 + 100 * (345.0f / 1000), 15}},
        {{640 - 100, 360 + 1000}, {640 - 100 * (345.0f / 1000), 705}},
    };
    for (const Case& c : cases)
        expectNear(r.pointer->ProjectToEdge(c.towards.x, c.towards.y), c.expect, 1e-3f, "edge");
}

TEST(TargetPointer, ATargetBehindPutsTheArrowOnItsSideOrNoneInTheBlindSpot) {
    struct Case {
        const char* what;
        Vec3 target;
        int arrows;
        int side; ///< -1 left half, 1 right half, 0 not checked
    };
    const Case cases[] = {
        // Close enough behind that a flip of the view's coordinates alone would put the
        // arrow on the wrong side.
        {"behind and to the right", {6.2f, -10, -10}, 1, 1},
        {"behind and to the left", {-6.2f, -10, -10}, 1, -1},
        {"far behind and to the right", {30, -10, -10}, 1, 1},
        {"straight behind, in the blind spot", {0, -20, -60}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture f;
        buildPointer(f, c.target);
        f.frames(1);
        ASSERT_EQ(static_cast<int>(drawn(f).size()), c.arrows);
        if (c.side == 0) continue;
        const float x = centreOf(drawn(f)[0]).x;
        EXPECT_EQ(x > 640 ? 1 : -1, c.side) << x;
    }
}

TEST(TargetPointer, DrawsNothingWithoutATargetOrAnArrowAndKeepsDrawingWhilePaused) {
    UiFixture f;
    PointerRig r = buildPointer(f, {0, -20, 40});
    r.pointer->PointedTarget = nullptr;
    f.frames(1);
    EXPECT_TRUE(drawn(f).empty()) << "no target";

    r.pointer->PointedTarget = *r.target;
    const engine::TexturePtr arrow = r.pointer->arrow;
    r.pointer->arrow = nullptr;
    f.frames(1);
    EXPECT_TRUE(drawn(f).empty()) << "no arrow picture";
    EXPECT_FALSE(r.pointer->errorless);

    r.pointer->arrow = arrow;
    f.frames(1);
    EXPECT_EQ(drawn(f).size(), 1u) << "an arrow given later is picked up";

    // Paused: it still draws, and the set-up is not repeated.
    engine::Time::setTimeScale(0);
    f.frames(1);
    EXPECT_EQ(drawn(f).size(), 1u);
    r.pointer->arrow = nullptr;
    f.frames(1);
    EXPECT_TRUE(r.pointer->errorless) << "not looked at again while paused";
    EXPECT_TRUE(drawn(f).empty()) << "and no blank square in the arrow's place";
    engine::Time::setTimeScale(1);
    f.frames(1);
    EXPECT_FALSE(r.pointer->errorless);
}

// ---- the map's places ----

TEST(MapPlaces, APlaceShowsOverItsSpotOrOnTheEdgeInItsDirection) {
    UiFixture f;
    engine::GameObject& go = f.scene().createObject("MapCamera");
    go.transform().setPosition({0, 100, 0});
    go.transform().setEulerAngles({90, 0, 0}); // north is up
    engine::Camera& cam = go.addComponent<engine::Camera>();
    cam.projection = engine::Camera::Projection::Orthographic;
    cam.orthographicSize = 50;
    cam.targetTexture = engine::Texture::renderTarget(512, 512);
    const Vec2 picture{760, 760};
    struct Case {
        Vec3 world;
        Vec2 expect;
        bool offMap;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}, false},
        {{25, 0, 0}, {190, 0}, false},   // half-way to the east edge: a quarter of 760
        {{0, 0, -25}, {0, -190}, false}, // south is down
        // Beyond the edge: along the line from the centre onto the inset edge.
        {{200, 0, 100}, {350, 175}, true},
        {{0, 0, 1e6f}, {0, 350}, true},
    };
    for (const Case& c : cases) {
        bool off = !c.offMap;
        const Vec2 at = MapPlaces::OnPicture(cam, picture, c.world, 30, off);
        expectNear(at, c.expect, 0.05f, "on the picture");
        EXPECT_EQ(off, c.offMap);
    }
}

TEST(MapPlaces, NamesMoveApartAndOffThePlayersMarker) {
    using Box = MapPlaces::Box;
    std::vector<Box> names = {
        {{0, 20}, {120, 38}}, // on the marker
        {{30, 30}, {120, 38}},
        {{-40, 40}, {100, 38}},
        {{300, 300}, {100, 38}}, // alone: stays put
    };
    const Box marker{{0, 0}, {48, 48}};
    MapPlaces::Separate(names, marker, {380, 380});
    auto overlaps = [](const Box& a, const Box& b) {
        return std::fabs(a.centre.x - b.centre.x) * 2 < a.size.x + b.size.x &&
               std::fabs(a.centre.y - b.centre.y) * 2 < a.size.y + b.size.y;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(overlaps(names[i], marker)) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlaps(names[i], names[j])) << i << j;
        EXPECT_LE(std::fabs(names[i].centre.y) + names[i].size.y / 2, 380.01f);
    }
    expectNear(names[3].centre, {300, 300}, 0, "untouched");
}

// ---- what the arrow points at ----

TEST(ObjectiveGuide, TheShopToRentThenTheSellerThenNothingAndNothingWhileSuspended) {
    UiFixture f;
    engine::GameObject& eye = f.scene().createObject("Eye");
    eye.addComponent<engine::Camera>();
    TargetPointer& pointer = eye.addComponent<TargetPointer>();
    engine::GameObject& board = f.scene().createObject("Board");
    engine::GameObject& seller = f.scene().createObject("Seller");
    ShopScript& shop = f.scene().createObject("Shop").addComponent<ShopScript>();
    ObjectiveGuide& guide = f.scene().createObject("Guide").addComponent<ObjectiveGuide>();
    guide.shop = shop;
    guide.rentTarget = board;
    guide.sellerTarget = seller;
    f.frames(1);
    EXPECT_EQ(pointer.PointedTarget.get(), &board) << "for rent";
    shop.isRented = true;
    f.frames(1);
    EXPECT_EQ(pointer.PointedTarget.get(), &seller) << "rented, seller not met";
    PlaySuspension::SuspendFor(SuspendReason::Map);
    f.frames(1);
    EXPECT_EQ(pointer.PointedTarget.get(), nullptr) << "the map is open";
    PlaySuspension::ResumeFrom(SuspendReason::Map);
    f.frames(1);
    EXPECT_EQ(pointer.PointedTarget.get(), &seller);
    f.eng->prefs().setInt(Keys::MeetBeforeSeller, 1);
    f.frames(1);
    EXPECT_EQ(pointer.PointedTarget.get(), nullptr) << "nothing left to find";
}

} // namespace
