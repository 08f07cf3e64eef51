// Placing a fitting taken out of storage: the hologram follows the point below the
// crosshair, shows whether it fits (in colour and without it), turns, is put down into
// the store or cancelled; a fitting put down blocks customers' paths until it is taken
// back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../support/navigation_helpers.h"
#include "../support/placement_world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/object_placing.h"
#include "game/store/placement_fit_view.h"
#include "game/ui/game_canvas.h"

using namespace Vellmora;
using engine::Vec3;
using testing_support::pathLength;
using testing_support::PlacementWorld;
using testing_support::PlacementWorldOptions;
using Verdict = PlacementFitView::Verdict;

namespace {

constexpr float kFloor = PlacementWorld::kFloorTop;

/// The emission colour every material of the hologram shows.
engine::Color glow(engine::GameObject& hologram) {
    engine::MeshRenderer* r = hologram.getComponentInChildren<engine::MeshRenderer>(true);
    return r ? r->sharedMaterials().front()->getColor("_EmissionColor") : engine::Color{};
}

bool fits(PlacementWorld& w) {
    return w.placing() && w.placing()->CanLocate;
}

/// A world with `count` of the item in storage, the item taken out and the hologram
/// given a moment to settle where the player looks.
PlacementWorld& taken(PlacementWorld& w, const char* item, int count = 2) {
    w.setStored(item, count);
    w.use(item);
    w.f().seconds(0.5);
    return w;
}

float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

TEST(StorePlacement, InsideTouchingNothingFitsTouchingAFittingOrOutsideDoesNot) {
    PlacementWorld w;
    taken(w, PlacementWorld::kShelf, 3);
    engine::GameObject* first = w.hologram();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w.mode(), Mode::InInventoryLocating);
    EXPECT_TRUE(w.locatingInfo()->activeSelf());
    EXPECT_EQ(w.player().hands->Current_HandType, Hand_Type::Build);
    // On the store's floor (the nearest surface under the crosshair, not the ground
    // beneath it), a little below the crosshair's point.
    EXPECT_NEAR(first->transform().position().y, kFloor, 1e-3f);
    EXPECT_TRUE(fits(w));
    EXPECT_EQ(glow(*first), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(w.fitView().Shown(), Verdict::Fits);
    EXPECT_EQ(w.fitView().Marker->sprite, w.fitView().Sprite_Fits);
    EXPECT_TRUE(w.fitView().Marker->gameObject().activeSelf());
    // Over the hologram where the player sees it (close by, its top is out of view).
    const Vec3 sign = w.fitView().Marker->transform().position();
    const Vec3 seen = engine::Camera::main()->worldToViewportPoint(sign);
    EXPECT_TRUE(seen.z > 0 && seen.x > 0.3f && seen.x < 0.7f && seen.y > 0.1f && seen.y < 0.9f)
        << seen.x << "," << seen.y;
    EXPECT_NEAR(sign.x, first->transform().position().x, 0.05f);
    EXPECT_GT(sign.y, kFloor + 0.5f);
    EXPECT_EQ(w.fitView().Text_Fit->text, "Fits here");

    w.inventory().Click_Button_Locate();
    EXPECT_EQ(w.mode(), Mode::Free);

    // A second one where the first stands turns red within a validity period.
    w.use(PlacementWorld::kShelf);
    ASSERT_TRUE(w.f().until([&] { return w.hologram() && w.hologram()->activeSelf(); }, 0.1));
    const engine::Color red{1, 0, 0, 1};
    EXPECT_TRUE(w.f().until([&] { return glow(*w.hologram()) == red; }, 0.25));
    EXPECT_FALSE(fits(w));
    EXPECT_EQ(w.fitView().Shown(), Verdict::DoesNotFit);
    EXPECT_EQ(w.fitView().Marker->sprite, w.fitView().Sprite_DoesNotFit);
    EXPECT_EQ(w.fitView().Text_Fit->text, "Does not fit here");
    const int stored = w.stored(PlacementWorld::kShelf);
    w.f().tap(engine::KeyCode::Mouse0);
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), stored) << "confirming while red does nothing";
    EXPECT_EQ(w.mode(), Mode::InInventoryLocating);

    // Out through the doorway, on the ground in front of the store: outside, red.
    w.look({0, 0, -6.5f});
    w.f().seconds(0.5);
    ASSERT_TRUE(w.hologram()->activeSelf());
    EXPECT_LT(w.hologram()->transform().position().z, -PlacementWorld::kInner - 1);
    EXPECT_FALSE(fits(w));

    // Back inside on free floor it fits again.
    w.look({2, 0, 1});
    EXPECT_TRUE(w.f().until([&] { return fits(w); }, 0.5));
}

TEST(StorePlacement, APosterTurnsToItsWallThereAndFitsOnTheFloorItDoesNot) {
    PlacementWorld w;
    taken(w, PlacementWorld::kPoster);
    // On the floor, touching no wall.
    EXPECT_FALSE(fits(w));
    engine::SpriteRenderer* picture =
        w.hologram()->getComponentInChildren<engine::SpriteRenderer>();
    EXPECT_EQ(picture->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(w.fitView().Text_Fit->text, "Needs a wall");

    // Against the right wall (its face turned 90 degrees).
    w.look({PlacementWorld::kInner, 1.4f, -1});
    ASSERT_TRUE(w.f().until([&] { return fits(w); }, 0.6));
    EXPECT_EQ(picture->color, (engine::Color{0, 1, 0, 1}));
    const engine::Transform& t = w.hologram()->transform();
    EXPECT_NEAR(wrapDegrees(t.eulerAngles().y), 90.0f, 0.01f);
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-4f) << "flat on the wall, its back into it";

    // Turning a poster spins it in the wall's plane: it stays flat on the wall.
    w.inventory().Click_Button_Rotate();
    w.f().seconds(0.3);
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-4f);
    EXPECT_NEAR(wrapDegrees(t.eulerAngles().z), 10.0f, 0.01f);
    EXPECT_TRUE(fits(w));

    w.inventory().Click_Button_Locate();
    w.f().frames(1);
    EXPECT_EQ(w.standing(PlacementWorld::kPoster), 1);
    EXPECT_EQ(picture->color, engine::Color::white()) << "its picture is itself again";
    EXPECT_FALSE(w.scene().find(PlacementWorld::kPoster)->getComponent<engine::NavMeshObstacle>())
        << "a poster on a wall is in nobody's way";
}

// The same buttons turn and put down on both schemes; the keyboard scheme also turns
// with the wheel and puts down with a click, the touch scheme does not.
TEST(StorePlacement, TurningAndPuttingDownOnBothSchemes) {
    for (const ControllerType scheme : {ControllerType::PC, ControllerType::Mobile}) {
        const bool pc = scheme == ControllerType::PC;
        SCOPED_TRACE(pc ? "keyboard" : "touch");
        PlacementWorldOptions o;
        o.scheme = scheme;
        PlacementWorld w(o);
        taken(w, PlacementWorld::kShelf);
        const engine::Transform& t = w.hologram()->transform();
        const float yaw = t.eulerAngles().y;
        w.inventory().Click_Button_Rotate();
        w.inventory().Click_Button_Rotate();
        EXPECT_NEAR(wrapDegrees(t.eulerAngles().y - yaw), 20.0f, 0.01f);
        EXPECT_NEAR(t.up().y, 1.0f, 1e-5f) << "about the vertical";

        w.f().input->scroll(1);
        w.f().frames(1);
        EXPECT_NEAR(wrapDegrees(t.eulerAngles().y - yaw), pc ? 30.0f : 20.0f, 0.01f);

        ASSERT_TRUE(w.f().until([&] { return fits(w); }, 0.5));
        w.f().tap(engine::KeyCode::Mouse0);
        EXPECT_EQ(w.standing(PlacementWorld::kShelf), pc ? 1 : 0);
        if (!pc) {
            w.inventory().Click_Button_Locate(); // the touch scheme's build button
            w.f().frames(1);
            EXPECT_EQ(w.standing(PlacementWorld::kShelf), 1);
        }
        EXPECT_EQ(w.mode(), Mode::Free);
    }
}

TEST(StorePlacement, CancellingKeepsTheCountPuttingDownLowersItAndWritesOneRecord) {
    PlacementWorld w;
    taken(w, PlacementWorld::kShelf);
    engine::Ref<engine::GameObject> cancelled(w.hologram());
    w.f().tap(engine::KeyCode::Escape); // no HUD key handling here: the inventory's own
    w.inventory().CancelLocating();
    w.f().frames(1);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(w.mode(), Mode::Free);
    EXPECT_FALSE(w.locatingInfo()->activeSelf());
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 2);
    EXPECT_FALSE(engine::Prefs::hasKey("Crate Shelf_Count"));
    EXPECT_EQ(w.player().hands->Current_HandType, Hand_Type::Build) << "cancel keeps the hammer";

    w.use(PlacementWorld::kShelf);
    w.f().frames(2);
    EXPECT_EQ(w.fitView().Shown(), Verdict::Checking) << "no verdict before the first check";
    EXPECT_FALSE(w.fitView().Marker->gameObject().activeSelf());
    ASSERT_TRUE(w.f().until([&] { return fits(w); }, 0.5));
    engine::GameObject* shelf = w.hologram();
    const Vec3 at = shelf->transform().position();
    w.inventory().Click_Button_Locate();
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 1);
    EXPECT_EQ(engine::Prefs::getInt("Crate Shelf_Count", -9), 0);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Crate Shelf0_PosX", -99), at.x);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Crate Shelf0_PosY", -99), at.y);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Crate Shelf0_PosZ", -99), at.z);
    EXPECT_TRUE(engine::Prefs::hasKey("Crate Shelf0_RotY"));
    EXPECT_FALSE(engine::Prefs::hasKey("Crate Shelf1_PosX")) << "exactly one record";
    EXPECT_EQ(w.inventory().CurrentEquipmentList.size(), 1u);
    EXPECT_FALSE(w.hologram());
    EXPECT_FALSE(w.locatingInfo()->activeSelf());

    // It stands: in the store, solid, on "Default", no hologram left of it.
    w.f().frames(1);
    EXPECT_EQ(shelf->transform().parent(), &w.shopVolume()->transform());
    EXPECT_EQ(shelf->layer(), engine::Layers::Default);
    EXPECT_FALSE(shelf->getComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_FALSE(shelf->getComponent<engine::Rigidbody>());
    EXPECT_FALSE(shelf->getComponent<ObjectPlacing>());
    EXPECT_FALSE(shelf->getComponentInChildren<engine::MeshRenderer>()->hasInstancedMaterials())
        << "drawn with the materials it was made with, as a recreated one is";
    EXPECT_EQ(w.fitView().Shown(), Verdict::NotPlacing);
    EXPECT_FALSE(w.fitView().Marker->gameObject().activeSelf());

    // The hammer swings once and goes 1.5 s later.
    EXPECT_EQ(w.player().hands->Current_HandType, Hand_Type::Build);
    w.f().seconds(1.3);
    EXPECT_EQ(w.player().hands->Current_HandType, Hand_Type::Build);
    w.f().seconds(0.3);
    EXPECT_EQ(w.player().hands->Current_HandType, Hand_Type::Free);
}

TEST(StorePlacement, TheAimingRayLooksThroughTheStoresInteriorVolume) {
    // From outside the store, through the doorway, at its floor: the first thing the
    // ray meets is the interior volume.
    PlacementWorldOptions o;
    o.feet = {0, 0, -6};
    o.lookAt = {0, kFloor, -1.5f};
    PlacementWorld w(o);
    taken(w, PlacementWorld::kShelf);
    ASSERT_TRUE(w.hologram()->activeSelf());
    const Vec3 at = w.hologram()->transform().position();
    EXPECT_NEAR(at.y, kFloor, 1e-3f) << "on the floor, not hanging at the volume's face";
    EXPECT_GT(at.z, -PlacementWorld::kInner + 0.5f);
    EXPECT_TRUE(fits(w));
}

TEST(StorePlacement, WithNothingInReachTheHologramHidesAndCannotBePutDown) {
    PlacementWorld w;
    taken(w, PlacementWorld::kShelf);
    ASSERT_TRUE(fits(w));
    w.look(w.player().camera->transform().position() + Vec3{0, 10, 0.1f});
    w.f().frames(2);
    EXPECT_FALSE(w.hologram()->activeSelf());
    EXPECT_EQ(w.fitView().Shown(), Verdict::NoPlace);
    EXPECT_EQ(w.fitView().Text_Fit->text, "Aim at the floor");
    EXPECT_FALSE(w.fitView().Marker->gameObject().activeSelf());
    w.inventory().Click_Button_Locate();
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 2);
    EXPECT_FALSE(engine::Prefs::hasKey("Crate Shelf_Count"));
    EXPECT_EQ(w.mode(), Mode::InInventoryLocating);
}

// Speaking to the seller (or picking up a box) while placing takes the work mode away
// from the placement: the hologram goes rather than stay half placed in the store.
TEST(StorePlacement, AHologramLeftBehindByAnotherModeGoes) {
    PlacementWorld w;
    taken(w, PlacementWorld::kShelf);
    engine::Ref<engine::GameObject> hologram(w.hologram());
    GameCanvas::Instance->Show_Panel_SellerShop();
    w.f().frames(2);
    EXPECT_FALSE(hologram);
    EXPECT_EQ(w.mode(), Mode::InSellerList);
    EXPECT_FALSE(w.locatingInfo()->activeSelf());
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 2);
}

TEST(StorePlacement, AFittingPutDownBlocksPathsUntilItIsTakenBack) {
    // Looking at the middle of the floor from the front.
    PlacementWorldOptions o;
    o.feet = {0, kFloor, -1.6f};
    o.lookAt = {0, kFloor, 0};
    PlacementWorld w(o);
    taken(w, PlacementWorld::kShelf);
    const Vec3 from{0, kFloor, -1.2f}, to{0, kFloor, 1.6f};
    ASSERT_TRUE(fits(w));
    const Vec3 at = w.hologram()->transform().position();
    ASSERT_LT(std::fabs(at.x), 0.2f);
    const float open = pathLength(from, to);
    EXPECT_NEAR(open, (to - from).length(), 0.05f) << "straight across an empty floor";

    w.inventory().Click_Button_Locate();
    EXPECT_GT(pathLength(from, to), open + 0.3f) << "round it, from the moment it stands";

    // The player takes it back with the grab key, and the way is straight again.
    w.look(at + Vec3{0, 0.7f, 0});
    w.f().frames(2);
    ASSERT_TRUE(w.player().hero->GrableObject);
    w.f().tap(engine::KeyCode::F);
    w.f().frames(1);
    EXPECT_EQ(w.standing(PlacementWorld::kShelf), 0);
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 2);
    EXPECT_EQ(w.banner(), "Added to Inventory!");
    EXPECT_FALSE(engine::Prefs::hasKey("Crate Shelf0_PosX")) << "its record is gone";
    EXPECT_EQ(engine::Prefs::getInt("Crate Shelf_Count", -9), 0) << "the counter stays";
    EXPECT_NEAR(pathLength(from, to), open, 0.05f);
}

} // namespace
