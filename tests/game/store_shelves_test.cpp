// Shelves and products: slot marks and product records, products finding their slots
// again at the start, products that find none, a shelf taken back, and the slot finder.
#include <gtest/gtest.h>

#include <climits>

#include "../support/stock_world.h"
#include "engine/render/text_mesh.h"

using namespace Vellmora;
using testing_support::StockWorld;

namespace {

constexpr engine::Vec3 kShelfAt{0, 0, 0.9f};

/// A loose copy of a product, as the start-up recreates one from its record.
SellableObject& looseProduct(StockWorld& w, const std::string& kind, engine::Vec3 at,
                             int recordIndex = -1) {
    engine::GameObject& g =
        engine::instantiate(w.product(kind), at, engine::Quat::identity(), nullptr);
    auto& p = *g.getComponent<SellableObject>();
    if (recordIndex >= 0) {
        const std::pair<const char*, float> place[] = {
            {"_PosX", at.x}, {"_PosY", at.y}, {"_PosZ", at.z}};
        for (const auto& [suffix, v] : place)
            engine::Prefs::setFloat(Keys::Record(kind, recordIndex, suffix), v);
        engine::Prefs::setInt(Keys::RecordCount(kind), recordIndex);
        p.sellableObjectIndex = recordIndex;
    }
    return p;
}

std::string tagText(FloorScript& level) {
    return level.Text_Price.front()->text();
}
bool tagShown(FloorScript& level) {
    return level.Panel_Price.front()->activeSelf();
}

} // namespace

// The slot mark is the shelf's name, its record index, "_Item" and the slot's ID; the
// product's record is the slot's place, under the next index of the product's kind.
TEST(StoreShelves, AProductPutIntoSlotThreeMarksItAndIsRecordedWhereTheSlotIs) {
    StockWorld w;
    engine::GameObject& shelf = w.placeShelf(kShelfAt, 90);
    ASSERT_EQ(shelf.getComponent<PhysicalEquipmentDetails>()->equipmentIndex, 0);
    auto& area = *shelf.getComponent<ArrayableArea>();
    PlacablePoint& slot3 = *StockWorld::slots(shelf)[3];
    ASSERT_EQ(slot3.ID, 3);

    SellableObject& milk = looseProduct(w, "Milk", {5, 0, 5});
    area.AddItem(3, milk);
    EXPECT_EQ(w.f->eng->prefs().getInt("Small Shelf0_Item3"), 1);
    EXPECT_EQ(w.f->eng->prefs().getInt("Milk_Count", -1), 0);
    const engine::Vec3 at = slot3.transform().position();
    const engine::Vec3 angles = slot3.transform().eulerAngles();
    EXPECT_FLOAT_EQ(w.f->eng->prefs().getFloat("Milk0_PosX"), at.x);
    EXPECT_FLOAT_EQ(w.f->eng->prefs().getFloat("Milk0_PosY"), at.y);
    EXPECT_FLOAT_EQ(w.f->eng->prefs().getFloat("Milk0_PosZ"), at.z);
    EXPECT_FLOAT_EQ(w.f->eng->prefs().getFloat("Milk0_RotY"), angles.y);
    EXPECT_NEAR(angles.y, 90, 1e-3);
    EXPECT_TRUE(milk.isAvailable);
    EXPECT_EQ(milk.sellableObjectIndex, 0);
    EXPECT_EQ(milk.putPoint, &slot3);

    SellableObject& more = looseProduct(w, "Milk", {5, 0, 5});
    area.AddItem(4, more);
    EXPECT_EQ(more.sellableObjectIndex, 1) << "the next index of the kind";

    slot3.isAvailable = false;
    slot3.objectToGrab = milk.gameObject();
    area.RemoveItem(3);
    EXPECT_EQ(w.f->eng->prefs().getInt("Small Shelf0_Item3"), -1);
    EXPECT_TRUE(slot3.isAvailable);
    EXPECT_FALSE(slot3.objectToGrab);
    EXPECT_TRUE(w.f->eng->prefs().hasKey("Milk0_PosX")) << "the product's record is its own";
}

// A damaged counter gives a defined next index: below -1 counts as none issued, and the
// top of int is never passed (no wrap to a negative index).
TEST(StoreShelves, ADamagedRecordCounterGivesASoundNextIndex) {
    struct Case {
        int stored, expected;
    };
    for (const Case c : {Case{-7, 0}, Case{-1, 0}, Case{41, 42}, Case{INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(c.stored);
        StockWorld w;
        engine::GameObject& shelf = w.placeShelf(kShelfAt);
        w.f->eng->prefs().setInt("Milk_Count", c.stored);
        SellableObject& milk = looseProduct(w, "Milk", {5, 0, 5});
        shelf.getComponent<ArrayableArea>()->AddItem(0, milk);
        EXPECT_EQ(milk.sellableObjectIndex, c.expected);
        EXPECT_EQ(w.f->eng->prefs().getInt("Milk_Count"), c.expected);
    }
}

// At the start, products recreated at their slots' places go back into those slots one
// second in, and each level shows the price of its kind; of two products at one place
// the first fills the slot, and the other, like one standing where no slot is, falls
// after two seconds, loses its record and is gone four seconds later.
TEST(StoreShelves, SavedProductsFindTheirSlotsAndThoseThatFindNoneCollapse) {
    StockWorld w;
    engine::GameObject& shelf = w.placeShelf(kShelfAt, 30);
    const auto slots = StockWorld::slots(shelf);
    SellableObject& water = looseProduct(w, "Water", slots[0]->transform().position(), 0);
    SellableObject& twin = looseProduct(w, "Water", slots[0]->transform().position(), 1);
    SellableObject& milk = looseProduct(w, "Milk", slots[5]->transform().position(), 0);
    SellableObject& stray = looseProduct(w, "Milk", {3, 1, 3}, 1);
    engine::Ref<engine::GameObject> twinObject = twin.gameObject(),
                                    strayObject = stray.gameObject();

    w.f->seconds(1.1);
    EXPECT_EQ(slots[0]->objectToGrab.get(), &water.gameObject());
    EXPECT_FALSE(slots[0]->isAvailable);
    EXPECT_EQ(water.putPoint, slots[0]);
    EXPECT_EQ(slots[5]->objectToGrab.get(), &milk.gameObject());
    EXPECT_EQ(milk.putPoint, slots[5]);
    EXPECT_FALSE(twin.putPoint);
    FloorScript& level0 = StockWorld::level(shelf, 0);
    FloorScript& level1 = StockWorld::level(shelf, 1);
    EXPECT_EQ(level0.ProductNameOntheFloor, "Water");
    EXPECT_TRUE(tagShown(level0));
    EXPECT_EQ(tagText(level0), "$" + std::to_string(w.kind("Water").sellingPrice));
    EXPECT_EQ(tagText(level1), "$" + std::to_string(w.kind("Milk").sellingPrice));
    EXPECT_FALSE(tagShown(StockWorld::level(shelf, 2))) << "an empty level shows no tag";

    w.f->seconds(1.2);
    for (const char* key : {"Water1_PosX", "Milk1_PosX"})
        EXPECT_FALSE(w.f->eng->prefs().hasKey(key)) << key << " collapsed";
    for (const char* key : {"Water0_PosX", "Milk0_PosX"})
        EXPECT_TRUE(w.f->eng->prefs().hasKey(key)) << key << " in its slot";
    ASSERT_TRUE(twinObject);
    EXPECT_FALSE(twin.isAvailable) << "a falling product is no customer's to take";
    EXPECT_FALSE(twin.getComponent<engine::Collider>()->isTrigger());
    const float fallFrom = stray.transform().position().y;
    w.f->seconds(0.5);
    EXPECT_LT(stray.transform().position().y, fallFrom - 0.3f) << "it falls";
    w.f->seconds(3.6);
    EXPECT_FALSE(twinObject);
    EXPECT_FALSE(strayObject);
    EXPECT_EQ(slots[0]->objectToGrab.get(), &water.gameObject()) << "the slot keeps the first";
}

// Taking a shelf back collapses whatever is still on it, records and all.
TEST(StoreShelves, AShelfTakenBackCollapsesItsProducts) {
    StockWorld w;
    engine::GameObject& shelf = w.placeShelf(kShelfAt);
    const auto slots = StockWorld::slots(shelf);
    looseProduct(w, "Jam", slots[1]->transform().position(), 0);
    w.f->seconds(1.1);
    ASSERT_TRUE(slots[1]->objectToGrab);
    SellableObject& jam = *slots[1]->Product();

    shelf.getComponent<PhysicalEquipmentDetails>()->NotifyAllSellablesIfYouHaveAny();
    EXPECT_FALSE(w.f->eng->prefs().hasKey("Jam0_PosX"));
    EXPECT_FALSE(slots[1]->objectToGrab);
    EXPECT_FALSE(jam.getComponent<engine::Collider>()->isTrigger());
    EXPECT_TRUE(jam.getComponent<engine::Rigidbody>());
}

// While a box is carried, the slot finder lists the slots of the level the player looks
// at, in the order they came in, and nothing else (not the price tags, not the products
// standing there); looking away, or putting the box down, empties it.
TEST(StoreShelves, TheSlotFinderListsTheSlotsOfTheLevelInView) {
    StockWorld w;
    engine::GameObject& shelf = w.placeShelf(kShelfAt);
    const auto slots = StockWorld::slots(shelf);
    for (int i = 4; i < 6; ++i)
        looseProduct(w, "Milk", slots[static_cast<std::size_t>(i)]->transform().position(), i);
    engine::GameObject& box = w.deliverBox("Cola", {-0.9f, 0.1f, 0.3f});
    w.f->seconds(1.2);
    w.pickUp(box);
    ASSERT_TRUE(w.player.hero->isHoldingBox);

    const auto listed = [&] {
        std::vector<const FloorScript*> levels;
        for (const auto& p : w.finder().placablePoints)
            levels.push_back(p->Floor.get());
        return levels;
    };
    for (int level : {1, 2, 0}) {
        SCOPED_TRACE(level);
        w.look(StockWorld::levelFront(shelf, level));
        const FloorScript* l = &StockWorld::level(shelf, level);
        EXPECT_EQ(listed(), (std::vector<const FloorScript*>{l, l, l, l}));
    }
    w.look({0, 4, 0.5f}); // up, at nothing
    EXPECT_TRUE(listed().empty());
    w.look(StockWorld::levelFront(shelf, 1));
    ASSERT_FALSE(listed().empty());
    testing_support::lookAt(w.player, {0, testing_support::kEyeHeight, -5});
    w.f->seconds(0.6);
    w.f->tap(engine::KeyCode::E);
    ASSERT_FALSE(w.player.hero->isHoldingBox);
    w.look(StockWorld::levelFront(shelf, 1));
    EXPECT_TRUE(listed().empty()) << "no box, no finder";
}
