// The saved layout: placement records written when a fitting is put down or a box
// delivered, deleted when a fitting is taken back, and read once at the start to
// recreate fittings, boxes and products. Every stored value is untrusted.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../support/log_capture.h"
#include "../support/placement_world.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/object_placing.h"
#include "game/store/stock.h"

using namespace Vellmora;
using engine::Vec3;
using testing_support::PlacementWorld;
using testing_support::PlacementWorldOptions;

namespace {

constexpr float kFloor = PlacementWorld::kFloorTop;
// NaN and infinity are separate cases: infinity passes a test for NaN, and NaN makes both `x <
// low` and `x > high` false, so a simple range check lets it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Writes the six keys of one placement, so name "Crate Shelf" with i = 0 gives "Crate Shelf0_PosX"
// up to "Crate Shelf0_RotZ". The counter is left untouched; a record whose index lies above it is
// ignored at loading, so tests call `counter` as well.
void record(const std::string& name, int i, Vec3 p, Vec3 angles = {0, 0, 0}) {
    const std::string stem = name + std::to_string(i);
    engine::Prefs::setFloat(stem + "_PosX", p.x);
    engine::Prefs::setFloat(stem + "_PosY", p.y);
    engine::Prefs::setFloat(stem + "_PosZ", p.z);
    engine::Prefs::setFloat(stem + "_RotX", angles.x);
    engine::Prefs::setFloat(stem + "_RotY", angles.y);
    engine::Prefs::setFloat(stem + "_RotZ", angles.z);
}

// Despite the key's name, the value is the highest index issued, not a quantity: 1 means that
// indexes 0 and 1 have been given out, and 0 means that index 0 has.
void counter(const std::string& name, int c) {
    engine::Prefs::setInt(name + "_Count", c);
}

/// What the start recreated, in order: "name#index".
std::vector<std::string> recreated(InventoryManager& inv) {
    std::vector<std::string> out;
    // Fittings, boxes and products share this list, so its order shows both the order within a
    // loader and the order of the two loaders. Empty references are passed over.
    for (const auto& ref : inv.CurrentEquipmentList) {
        const engine::GameObject* g = ref.get();
        if (!g) continue;
        if (const auto* d = g->getComponent<PhysicalEquipmentDetails>())
            out.push_back(d->Name + "#" + std::to_string(d->equipmentIndex));
        else if (const auto* p = g->getComponent<SellableObject>())
            out.push_back(p->Name + "#" + std::to_string(p->sellableObjectIndex));
    }
    return out;
}

/// The start of the gameplay scene as far as the layout goes.
void startAgain(PlacementWorld& w) {
    // The order matters to the expected lists: products are appended after the fittings and boxes
    // because their loader runs second.
    w.restart();
    w.inventory().LoadBuiltObjects();
    w.inventory().LoadSellableObjects();
}

/// Puts a shelf down where the player looks.
engine::GameObject& placeShelf(PlacementWorld& w, Vec3 at) {
    w.look(at);
    w.use(PlacementWorld::kShelf);
    // Locating is possible only once the hologram reports a valid spot, so frames are run until it
    // does, up to the 0.6 limit.
    EXPECT_TRUE(w.f().until([&] { return w.placing() && w.placing()->CanLocate; }, 0.6));
    // Taken before the click, while the object is still reachable as the hologram. The same object
    // then stands as the placed shelf, so the reference stays usable until the world restarts.
    engine::GameObject& shelf = *w.hologram();
    w.inventory().Click_Button_Locate();
    w.f().frames(1);
    return shelf;
}

TEST(StoreLayout, TwoPlacedOneTakenBackOneMorePlacedRestartGivesExactlyTwo) {
    PlacementWorld w;
    w.setStored(PlacementWorld::kShelf, 3);
    engine::GameObject& first = placeShelf(w, {-2, kFloor, 0});
    engine::GameObject& second = placeShelf(w, {2, kFloor, 0});
    EXPECT_EQ(first.getComponent<PhysicalEquipmentDetails>()->equipmentIndex, 0);
    EXPECT_EQ(second.getComponent<PhysicalEquipmentDetails>()->equipmentIndex, 1);
    // Positions are copied by value because the comparison comes after the restart, when the
    // earlier shelves can no longer be consulted.
    const Vec3 secondAt = second.transform().position();

    w.player().hero->GrabTheItemBackToInventory(*first.getComponent<PhysicalEquipmentDetails>());
    w.f().frames(1);
    // Index 0 is free again by now, but the counter still stands at 1, so this shelf gets 2.
    // Reusing 0 would let a new record share keys with whatever was left under the old one.
    engine::GameObject& third = placeShelf(w, {0, kFloor, 1.5f});
    EXPECT_EQ(third.getComponent<PhysicalEquipmentDetails>()->equipmentIndex, 2)
        << "an index is never issued twice";
    const Vec3 thirdAt = third.transform().position();
    const float thirdYaw = third.transform().eulerAngles().y;
    // Stock goes 3, 2, 1 for the two placings, back to 2 when the first is taken, and to 1 with
    // the third.
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 1);

    startAgain(w);
    EXPECT_EQ(recreated(w.inventory()),
              (std::vector<std::string>{"Crate Shelf#1", "Crate Shelf#2"}));
    const engine::GameObject& a = *w.inventory().CurrentEquipmentList[0];
    const engine::GameObject& b = *w.inventory().CurrentEquipmentList[1];
    EXPECT_LT((a.transform().position() - secondAt).length(), 1e-4f);
    EXPECT_LT((b.transform().position() - thirdAt).length(), 1e-4f);
    EXPECT_NEAR(b.transform().eulerAngles().y, thirdYaw, 1e-3f);
    // Recreated as it was put down: in the store, solid, on "Default", in the way.
    for (const engine::GameObject* g : {&a, &b}) {
        EXPECT_EQ(g->transform().parent(), &w.shopVolume()->transform());
        EXPECT_EQ(g->layer(), engine::Layers::Default);
        EXPECT_FALSE(g->getComponent<engine::BoxCollider>()->isTrigger());
        EXPECT_TRUE(g->getComponent<engine::NavMeshObstacle>());
    }
    w.f().frames(1);
    EXPECT_EQ(w.standing(PlacementWorld::kShelf), 2);
    // A recreated shelf is finished: it must not come back as a hologram still being placed, nor
    // with a body that physics could move. A delivered box differs on the second point.
    EXPECT_FALSE(a.getComponent<ObjectPlacing>());
    EXPECT_FALSE(a.getComponent<engine::Rigidbody>());
}

struct LoadCase {
    const char* name;
    // Runs after the stored values have been wiped, so it has to write everything its case depends
    // on, the counter included.
    std::function<void()> store;
    std::vector<std::string> expected;
    /// Warnings expected: one line from each loader that skipped records.
    std::size_t warnings = 0;
};

TEST(StoreLayout, TheStartRecreatesWhatTheRecordsHoldTable) {
    const std::string shelf = PlacementWorld::kShelf, cabinet = PlacementWorld::kCabinet,
                      soap = PlacementWorld::kProduct;
    const LoadCase cases[] = {
        {"an empty store: nothing", [] {}, {}},
        {"a coordinate of exactly 0 is a coordinate",
         [&] {
             // Index 0 has x = 0 and index 1 has y = 0 and z = 0, so a loader that took 0 for
             // "missing" would lose both.
             counter(shelf, 1);
             record(shelf, 0, {0, kFloor, 1.5f});
             record(shelf, 1, {-2, 0, 0});
         },
         {"Crate Shelf#0", "Crate Shelf#1"}},
        {"a product at the origin",
         [&] {
             counter(soap, 0);
             record(soap, 0, {0, 0, 0});
         },
         {"Soap#0"}},
        {"catalogue order, ascending index, then products",
         [&] {
             // Written in the reverse of the expected order, so the result can't simply follow the
             // order of writing. Indexes 2 and 10 tell numeric sorting from text sorting, which
             // would put "10" before "2".
             counter(soap, 0);
             record(soap, 0, {1, 1, 1});
             counter(cabinet, 0);
             record(cabinet, 0, {1, kFloor, 1});
             counter(shelf, 10);
             record(shelf, 10, {2, kFloor, 2});
             record(shelf, 2, {-2, kFloor, 2});
         },
         {"Crate Shelf#2", "Crate Shelf#10", "Cabinet#0", "Soap#0"}},
        {"gaps are skipped; records past the counter are not read",
         [&] {
             // Indexes 1 and 2 have no keys and are passed over without a warning. Index 4 has a
             // complete record but lies above the counter of 3.
             counter(shelf, 3);
             record(shelf, 0, {1, kFloor, 1});
             record(shelf, 3, {2, kFloor, 2});
             record(shelf, 4, {3, kFloor, 3});
         },
         {"Crate Shelf#0", "Crate Shelf#3"}},
        {"a huge counter costs nothing",
         [&] {
             // Trying each index up to the counter would take over two billion lookups, and an
             // `int` loop with `i <= INT_MAX` could never end by its condition. Work has to depend
             // on the records present.
             counter(shelf, INT_MAX);
             record(shelf, 7, {1, kFloor, 1});
             record(shelf, 2000000000, {2, kFloor, 2});
         },
         {"Crate Shelf#7", "Crate Shelf#2000000000"}},
        {"a negative counter has issued nothing",
         [&] {
             counter(shelf, -7);
             record(shelf, 0, {1, kFloor, 1});
         },
         {}},
        {"other keys under the same stem are no records",
         [&] {
             counter(shelf, 5);
             record(shelf, 1, {1, kFloor, 1});
             // With a counter of 5, index 1 would be in range, but "01" is not how a record writes
             // it. The two keys with a space don't match the stem followed directly by an index,
             // and an item mark alone doesn't make index 0 a record. None of them counts as a
             // skipped record, so no warning is expected.
             engine::Prefs::setFloat("Crate Shelf01_PosX", 2);
             engine::Prefs::setFloat("Crate Shelf -1_PosX", 2);
             engine::Prefs::setInt("Crate Shelf0_Item3", 1);
             engine::Prefs::setFloat("Crate Shelf 20_PosX", 2);
         },
         {"Crate Shelf#1"}},
        {"not finite or not a number: skipped, said once",
         [&] {
             // Shelves 0, 2 and 3 are bad through a NaN position, an infinite angle and text in
             // place of a number, leaving only shelf 1. That makes one line for three fittings,
             // and the bad soap adds a second from the product loader.
             counter(shelf, 3);
             record(shelf, 0, {kNaN, kFloor, 1});
             record(shelf, 1, {1, kFloor, 1});
             record(shelf, 2, {1, kFloor, 2}, {0, kInf, 0});
             record(shelf, 3, {2, kFloor, 2});
             engine::Prefs::setString("Crate Shelf3_PosY", "high");
             counter(soap, 0);
             record(soap, 0, {1, -kInf, 1});
         },
         {"Crate Shelf#1"},
         2},
        {"missing angles: the manager's own",
         [&] {
             // Position keys alone make a usable record: the shelf is recreated and nothing is
             // logged, unlike an angle that is present but not finite.
             counter(shelf, 0);
             engine::Prefs::setFloat("Crate Shelf0_PosX", 1);
             engine::Prefs::setFloat("Crate Shelf0_PosY", kFloor);
             engine::Prefs::setFloat("Crate Shelf0_PosZ", 1);
         },
         {"Crate Shelf#0"}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementWorld w;
        // Cleared after the world is built, so that neither its setup nor the previous case leaves
        // keys behind.
        engine::Prefs::deleteAll();
        c.store();
        engine::Prefs::save();
        // Capturing starts after the records are stored, so only problems logged from the restart
        // onwards are counted.
        testsupport::LogCapture log;
        startAgain(w);
        EXPECT_EQ(recreated(w.inventory()), c.expected);
        const auto problems = log.problems();
        EXPECT_EQ(problems.size(), c.warnings);
        // The fittings loader runs first, so the front line is its own and carries the count of 3.
        if (!problems.empty()) {
            EXPECT_NE(problems.front().text.find("skipped 3 saved"), std::string::npos)
                << problems.front().text;
        }
        for (const auto& ref : w.inventory().CurrentEquipmentList) {
            const engine::Transform& t = ref->transform();
            const Vec3 p = t.position(), e = t.eulerAngles();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
        }
    }
}

TEST(StoreLayout, ScaleKeysAreReadForFittingsAndADuplicateNameLoadsOnce) {
    PlacementWorld w;
    counter(PlacementWorld::kShelf, 0);
    record(PlacementWorld::kShelf, 0, {1, kFloor, 1}, {0, 30, 0});
    for (const char* axis : {"_ScaleX", "_ScaleY", "_ScaleZ"})
        engine::Prefs::setFloat(std::string("Crate Shelf0") + axis, 2);
    engine::Prefs::save();
    // The two steps of `startAgain` are spelled out here because the catalogue has to be changed
    // between the restart and the loading.
    w.restart();
    // A catalogue that lists a template twice would otherwise give a fitting for free.
    w.inventory().Equipments.push_back(w.inventory().Equipments.front());
    w.inventory().LoadBuiltObjects();
    // Fatal on failure, since `front()` on an empty list below would be undefined.
    ASSERT_EQ(recreated(w.inventory()), (std::vector<std::string>{"Crate Shelf#0"}));
    const engine::Transform& t = w.inventory().CurrentEquipmentList.front()->transform();
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(t.eulerAngles().y, 30.0f, 1e-3f);
}

TEST(StoreLayout, ADeliveredBoxIsRecreatedAtItsDropPointAndFallsAgain) {
    PlacementWorld w;
    w.setStored(PlacementWorld::kBox, 1);
    w.use(PlacementWorld::kBox);
    // Read before any frame is run, so this is the drop point itself and not somewhere along the
    // fall.
    const Vec3 drop = w.inventory().CurrentEquipmentList.front()->transform().position();
    startAgain(w);
    ASSERT_EQ(recreated(w.inventory()), (std::vector<std::string>{"Soap Box#0"}));
    engine::GameObject& box = *w.inventory().CurrentEquipmentList.front();
    EXPECT_LT((box.transform().position() - drop).length(), 1e-4f);
    ASSERT_TRUE(box.getComponent<engine::Rigidbody>()) << "a box keeps its body";
    EXPECT_FALSE(box.getComponent<engine::NavMeshObstacle>()) << "boxes are moved about";
    w.f().seconds(1.5);
    // Falling more than 1 unit shows that the recreated body is live, not merely present.
    EXPECT_LT(box.transform().position().y, drop.y - 1.0f);
}

TEST(StoreLayout, RemovingARecordDeletesItsKeysOnlyAndMissingOnesAreLeftAlone) {
    PlacementWorld w;
    const std::string shelf = PlacementWorld::kShelf;
    counter(shelf, 1);
    record(shelf, 0, {1, kFloor, 1});
    record(shelf, 1, {2, kFloor, 2});
    // The bare "Crate Shelf0" key and the scale key belong to the record too and must go with it;
    // the item key shares the stem but must survive.
    engine::Prefs::setInt("Crate Shelf0", 5);
    engine::Prefs::setFloat("Crate Shelf0_ScaleY", 1);
    engine::Prefs::setInt("Crate Shelf0_Item2", 1);
    w.inventory().RemovefromSystem(0, shelf);
    EXPECT_EQ(engine::Prefs::keysWithPrefix("Crate Shelf0"),
              (std::vector<std::string>{"Crate Shelf0_Item2"}))
        << "the slot marks stay";
    // The counter stays at 1 so that a removed index is not issued again. The default of -9 tells
    // a deleted counter from a kept one.
    EXPECT_EQ(engine::Prefs::getInt("Crate Shelf_Count", -9), 1);
    EXPECT_TRUE(engine::Prefs::hasKey("Crate Shelf1_PosX"));

    const auto before = engine::Prefs::keysWithPrefix("");
    // Index 0 is already gone and index 9 never had a record; neither call may add or remove a
    // key.
    w.inventory().RemovefromSystem(0, shelf);
    w.inventory().RemovefromSystem(9, shelf);
    EXPECT_EQ(engine::Prefs::keysWithPrefix(""), before);
}

TEST(StoreLayout, ANewRecordAfterACorruptCounterStartsAtZero) {
    PlacementWorld w;
    // Counting on from -50 would issue -49. The new shelf has to get 0 and the counter has to be
    // written back as 0, since a record at index 0 under a negative counter would be ignored at
    // the next start.
    counter(PlacementWorld::kShelf, -50);
    w.setStored(PlacementWorld::kShelf, 1);
    engine::GameObject& shelf = placeShelf(w, {1, kFloor, 1});
    EXPECT_EQ(shelf.getComponent<PhysicalEquipmentDetails>()->equipmentIndex, 0);
    EXPECT_EQ(engine::Prefs::getInt("Crate Shelf_Count", -9), 0);
    startAgain(w);
    EXPECT_EQ(recreated(w.inventory()), (std::vector<std::string>{"Crate Shelf#0"}));
}

} // namespace
