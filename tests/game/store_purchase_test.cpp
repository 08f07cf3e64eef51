// Buying from the seller's catalogue into storage, the panel's two modes, taking a box
// out of storage and putting a fitting back.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "../support/placement_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"

using namespace Vellmora;
using testing_support::PlacementWorld;
using testing_support::PlacementWorldOptions;

namespace {

// An unset reference gives a marker text instead of a crash, so a missing label fails its
// comparison with a readable value.
std::string textOf(const engine::Ref<engine::ui::Text>& t) {
    return t ? t->text : std::string("<none>");
}

// A null component counts as not shown. activeSelf is the object's own flag, so a hidden parent
// does not change the answer.
bool shown(const engine::Component* c) {
    return c && c->gameObject().activeSelf();
}

/// Live entries under a container (the ones of an earlier listing go at the frame's end).
int liveChildren(const engine::Ref<engine::GameObject>& container) {
    // An entry already marked for destruction still hangs under its container until the frame
    // ends, so a plain child count would include stale entries.
    int n = 0;
    for (engine::Transform* child : container->transform().children())
        if (!child->gameObject().isBeingDestroyed()) ++n;
    return n;
}

// Sets just the two values a purchase is tested against; the rest of the options keep their
// defaults.
PlacementWorldOptions player(int money, int experience) {
    PlacementWorldOptions o;
    o.money = money;
    o.experience = experience;
    return o;
}

// One purchase attempt: the balance and experience before it, then the notice, balance and stored
// count expected after it. A refused purchase must leave the money as it was and the count at 0.
struct BuyCase {
    const char* name;
    int money;
    int experience;
    const char* item;
    const char* notice;
    int moneyAfter;
    int storedAfter;
};

TEST(StorePurchase, MoneyIsTestedBeforeExperienceAndAnExactBalanceBuys) {
    // The cabinet costs 240 and needs experience 3. With 100 and 1 both tests fail, and the notice
    // must name the money, which fixes the order of the tests. With 240 and 3 both pass at their
    // exact limits and the balance ends at 0.
    const BuyCase cases[] = {
        {"the exact balance", 100, 1, PlacementWorld::kShelf, "Added to Inventory!", 0, 1},
        {"one short of the price", 99, 9, PlacementWorld::kShelf, "Insufficent Money!", 99, 0},
        {"money enough, experience short", 1000, 2, PlacementWorld::kCabinet,
         "Insufficent Experience!", 1000, 0},
        {"both short: money is reported", 100, 1, PlacementWorld::kCabinet, "Insufficent Money!",
         100, 0},
        {"experience exactly enough", 240, 3, PlacementWorld::kCabinet, "Added to Inventory!", 0,
         1},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementWorld w(player(c.money, c.experience));
        w.inventory().LoadAllObjects();
        EquipmentScript* entry = w.entry(c.item);
        ASSERT_NE(entry, nullptr);
        entry->Interact();
        EXPECT_EQ(w.banner(), c.notice);
        // The fallback of -1 tells a missing key from a balance that really is 0, as after the
        // exact purchase.
        EXPECT_EQ(engine::Prefs::getInt(Keys::Money, -1), c.moneyAfter);
        EXPECT_EQ(w.stored(c.item), c.storedAfter);
        EXPECT_EQ(w.gm().playerValues.Money, c.moneyAfter) << "the snapshot follows the store";
        // The seller's entry is not redrawn: it keeps showing the price.
        EXPECT_EQ(textOf(entry->Text_Money), std::to_string(entry->EquipmentDetail->Price));
    }
}

TEST(StorePurchase, TheSellersEntriesShowPriceAndOnlyANeededExperience) {
    PlacementWorld w;
    w.inventory().LoadAllObjects();
    EquipmentScript* shelf = w.entry(PlacementWorld::kShelf);
    EquipmentScript* cabinet = w.entry(PlacementWorld::kCabinet);
    // Both entries are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(shelf && cabinet);
    EXPECT_EQ(textOf(shelf->Text_Name), PlacementWorld::kShelf);
    EXPECT_EQ(textOf(shelf->Text_Money), "100");
    EXPECT_EQ(shelf->Image_Money->sprite, shelf->ImageSpriteCoin);
    EXPECT_EQ(shelf->Image->sprite, shelf->EquipmentDetail->ImageSprite);
    EXPECT_FALSE(shown(shelf->Text_Exp.get())) << "no badge for an item anyone may buy";
    EXPECT_FALSE(shown(shelf->Image_Exp.get()));
    EXPECT_TRUE(shown(cabinet->Text_Exp.get()));
    EXPECT_EQ(textOf(cabinet->Text_Exp), "3");
    EXPECT_EQ(cabinet->Image_Exp->sprite, cabinet->ImageSpriteExp);
    EXPECT_TRUE(cabinet->gameObject().activeSelf()) << "the seller shows everything";
}

TEST(StorePurchase, OpeningTheSellersPanelTwiceLeavesOneEntryPerTemplate) {
    PlacementWorld w;
    InventoryManager& inv = w.inventory();
    inv.LoadAllObjects();
    // Two listings within one frame: the first one's entries are not yet gone when the second adds
    // its own. The third listing, after a frame, covers the case where they are.
    inv.LoadAllObjects();
    w.f().frames(1);
    inv.LoadAllObjects();
    w.f().frames(1);
    EXPECT_EQ(inv.Inventories.size(), 4u);
    EXPECT_EQ(liveChildren(inv.Container_Decoration), 2);
    EXPECT_EQ(liveChildren(inv.Container_Poster), 1);
    EXPECT_EQ(liveChildren(inv.Container_Sellables), 1);
    // Four entries could still be one template twice and another left out; four distinct names
    // rule that out.
    std::set<std::string> names;
    for (const auto& e : inv.Inventories)
        names.insert(e->EquipmentDetail->Name);
    EXPECT_EQ(names.size(), 4u);
}

// What the store holds under an item's name is untrusted: the panel shows a sound count
// and nothing is bought or taken out for free.
TEST(StorePurchase, BadStoredCountsGiveSoundCountsAndNothingForFree) {
    // One saved value under the shelf's name, with what the storage panel must show for it and
    // what a purchase must then do to it.
    struct Case {
        const char* name;
        void (*store)(const std::string& key);
        bool shownInStorage;
        const char* youHave;
        const char* buyNotice;
        int storedAfterBuy;
    };
    // A value of another type counts as none, even the string "7", so buying writes 1. The largest
    // int is displayed as 9999 but stays untouched in the store: one more would overflow, so the
    // purchase is refused and no money is taken.
    const Case cases[] = {
        {"missing", [](const std::string&) {}, false, "", "Added to Inventory!", 1},
        {"negative", [](const std::string& k) { engine::Prefs::setInt(k, -3); }, false, "",
         "Added to Inventory!", 1},
        {"a float", [](const std::string& k) { engine::Prefs::setFloat(k, 2.5f); }, false, "",
         "Added to Inventory!", 1},
        {"a string", [](const std::string& k) { engine::Prefs::setString(k, "7"); }, false, "",
         "Added to Inventory!", 1},
        {"two", [](const std::string& k) { engine::Prefs::setInt(k, 2); }, true, "You have 2",
         "Added to Inventory!", 3},
        {"huge", [](const std::string& k) { engine::Prefs::setInt(k, INT_MAX); }, true,
         "You have 9999", "Storage is full!", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shelf costs 100 and experience 1 is enough for it, so the stored count alone decides
        // the outcome.
        PlacementWorld w(player(1000, 1));
        c.store(PlacementWorld::kShelf);
        w.inventory().LoadMyInventory();
        EquipmentScript* entry = w.entry(PlacementWorld::kShelf);
        // The entry must exist even at a count of zero; it is then inactive, not absent.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->gameObject().activeSelf(), c.shownInStorage);
        EXPECT_GE(entry->CurrentInStorage, 0);
        if (c.shownInStorage) {
            EXPECT_EQ(textOf(entry->Text_Money), c.youHave);
        }

        // Taking one out when there is none places nothing.
        entry->Interact();
        EXPECT_EQ(w.hologram() != nullptr, c.shownInStorage);
        // Ends the placing before the purchase. In the case of two the count later reads 3, so a
        // cancelled placing has used up nothing.
        w.inventory().CancelLocating();

        w.inventory().LoadAllObjects();
        // Looked up again because the seller's listing has replaced the storage one.
        w.entry(PlacementWorld::kShelf)->Interact();
        EXPECT_EQ(w.banner(), c.buyNotice);
        const bool bought = std::string(c.buyNotice) == "Added to Inventory!";
        EXPECT_EQ(engine::Prefs::getInt(Keys::Money, -1), bought ? 900 : 1000);
        EXPECT_EQ(engine::Prefs::getInt(PlacementWorld::kShelf, -1), c.storedAfterBuy);
    }
}

TEST(StorePurchase, ThreeBoxesOneUsedShowsYouHave2AndTheBoxFallsFromAboveTheDeliveryPoint) {
    PlacementWorld w;
    InventoryManager& inv = w.inventory();
    inv.LoadAllObjects();
    for (int i = 0; i < 3; ++i)
        w.entry(PlacementWorld::kBox)->Interact();
    ASSERT_EQ(w.stored(PlacementWorld::kBox), 3);
    // Starts from a hand other than Free, so the check below proves that taking the box out
    // switched it.
    w.player().hands->Switch_Hand(Hand_Type::Build);

    w.use(PlacementWorld::kBox);
    EquipmentScript* entry = w.entry(PlacementWorld::kBox);
    EXPECT_EQ(textOf(entry->Text_Money), "You have 2") << "shown at once";
    EXPECT_EQ(w.stored(PlacementWorld::kBox), 2);
    EXPECT_EQ(w.mode(), Mode::Free) << "the work mode is unchanged";
    EXPECT_EQ(w.player().hands->Current_HandType, Hand_Type::Free);
    EXPECT_EQ(inv.inventoryMode, InventoryMode::PlayerInventoryIsOpen) << "the panel stays open";

    ASSERT_EQ(inv.CurrentEquipmentList.size(), 1u);
    engine::GameObject* box = inv.CurrentEquipmentList.front().get();
    ASSERT_NE(box, nullptr);
    const engine::Vec3 at = box->transform().position();
    const engine::Vec3 d = at - PlacementWorld::kDeliveryPoint;
    EXPECT_FLOAT_EQ(d.y, 3.0f);
    EXPECT_EQ(box->layer(), engine::Layers::Default);
    EXPECT_EQ(box->getComponent<PhysicalEquipmentDetails>()->equipmentIndex, 0);
    // Its record is the drop point.
    EXPECT_EQ(engine::Prefs::getInt("Soap Box_Count", -9), 0);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Soap Box0_PosX", -99), at.x);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Soap Box0_PosY", -99), at.y);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("Soap Box0_PosZ", -99), at.z);

    // Every drop lies on the 4 by 4 grid round the point, and the grid is used.
    w.setStored(PlacementWorld::kBox, 60);
    std::set<std::pair<int, int>> spots;
    for (int i = 0; i < 60; ++i) {
        w.use(PlacementWorld::kBox);
        // The newest box is at the back of the list.
        const engine::Vec3 p = inv.CurrentEquipmentList.back()->transform().position() -
                               PlacementWorld::kDeliveryPoint;
        const int a = static_cast<int>(std::lround(p.x)), b = static_cast<int>(std::lround(p.z));
        // Comparing with the rounded value proves the offset is a whole number. From -2 to 1 there
        // are four values on each axis, hence sixteen places.
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(a));
        EXPECT_FLOAT_EQ(p.z, static_cast<float>(b));
        EXPECT_TRUE(a >= -2 && a <= 1 && b >= -2 && b <= 1) << a << "," << b;
        spots.insert({a, b});
    }
    // If the places are drawn evenly, sixty drops miss about 0.3 of the sixteen on average, so
    // asking for 12 leaves ample room for chance while still catching drops that cluster.
    EXPECT_GE(spots.size(), 12u) << "sixty drops find most of the sixteen places";
    EXPECT_EQ(w.stored(PlacementWorld::kBox), 0);
    EXPECT_FALSE(entry->gameObject().activeSelf()) << "an empty entry hides";
}

TEST(StorePurchase, PuttingAFittingBackAddsOneAndSaysSo) {
    PlacementWorld w;
    w.setStored(PlacementWorld::kShelf, 1);
    // The storage listing is loaded first so that there is a live entry to update: putting the
    // shelf back must raise both the saved count and the number that entry holds, from 1 to 2.
    w.inventory().LoadMyInventory();
    w.inventory().Recover(PlacementWorld::kShelf);
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 2);
    EXPECT_EQ(w.entry(PlacementWorld::kShelf)->CurrentInStorage, 2);
    EXPECT_EQ(w.banner(), "Added to Inventory!");
    // A name the catalogue does not list keeps its count all the same.
    w.inventory().Recover("Old Counter");
    EXPECT_EQ(w.stored("Old Counter"), 1);
}

} // namespace
