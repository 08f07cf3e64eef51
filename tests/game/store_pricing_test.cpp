// Pricing: the verdict, the price panel's steps and save, the levels' price tags, and
// prices read back from a store that may be damaged.
#include <gtest/gtest.h>

#include <climits>

#include "../support/stock_world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/ui/game_canvas.h"
#include "game/ui/panels/price_panel.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::StockWorld;

namespace {

constexpr engine::Vec3 kShelfAt{0, 0, 0.9f};

SellableObject& productOn(StockWorld& w, engine::GameObject& shelf, std::size_t slotIndex,
                          const std::string& kind) {
    PlacablePoint& slot = *StockWorld::slots(shelf)[slotIndex];
    engine::GameObject& g = engine::instantiate(w.product(kind), slot.transform().position(),
                                                engine::Quat::identity(), nullptr);
    auto& p = *g.getComponent<SellableObject>();
    shelf.getComponent<ArrayableArea>()->AddItem(slot.ID, p);
    slot.isAvailable = false;
    slot.objectToGrab = g;
    slot.Floor->SetPriceDetails(p);
    return p;
}

std::string field(StockWorld& w) {
    return w.hud().InputField_Product_Price->text();
}
std::string verdict(StockWorld& w) {
    return w.hud().Text_Product_Status->text;
}
std::string tag(FloorScript& level) {
    return level.Text_Price.front()->text();
}

} // namespace

TEST(StorePricing, TheVerdictAtBuyingPriceTenAndFactorThree) {
    struct Case {
        int price;
        const char* verdict;
    };
    for (const Case c :
         {Case{-4, "Cheap!"}, Case{1, "Cheap!"}, Case{10, "Cheap!"}, Case{11, "Average! Good"},
          Case{29, "Average! Good"}, Case{30, "Expensive!"}, Case{INT_MAX, "Expensive!"}}) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(PriceJudgement(c.price, 10, 3), c.verdict);
    }
    // A dear product times the factor is far beyond int: still judged, not wrapped.
    EXPECT_EQ(PriceJudgement(2'000'000'000, 1'000'000'000, 3), "Average! Good");
}

// Coffee costs the store 10. The panel opens at the kind's price, steps one unit at a
// time with the verdict following, and never goes below 1.
TEST(StorePricing, ThePanelStepsThePriceWithItsVerdict) {
    StockWorld w;
    ASSERT_EQ(w.kind("Coffee").buyingPrice, 10);
    w.hud().Show_Panel_Product_Price("Coffee");
    EXPECT_TRUE(w.hud().Panel_Product_Price->activeSelf());
    EXPECT_EQ(w.hud().Text_Product_Cost->text, "$10");
    EXPECT_EQ(w.hud().Text_Product_Name->text, "Coffee");
    EXPECT_EQ(field(w), std::to_string(w.kind("Coffee").sellingPrice));

    struct Step {
        const char* typed; ///< what the player typed first, or null
        void (GameCanvas::*click)();
        const char* price;
        const char* verdict;
    };
    const auto up = &GameCanvas::Click_Product_Price_Increase;
    const auto down = &GameCanvas::Click_Product_Price_Decrease;
    for (const Step s : {Step{"11", down, "10", "Cheap!"}, Step{nullptr, up, "11", "Average! Good"},
                         Step{"30", down, "29", "Average! Good"},
                         Step{nullptr, up, "30", "Expensive!"}, Step{"2", down, "1", "Cheap!"},
                         Step{nullptr, down, "1", "Cheap!"}, Step{"", up, "21", "Average! Good"}}) {
        SCOPED_TRACE(std::string(s.typed ? s.typed : "-") + " then " + s.price);
        if (s.typed) w.hud().InputField_Product_Price->setText(s.typed);
        (w.hud().*s.click)();
        EXPECT_EQ(field(w), s.price);
        EXPECT_EQ(verdict(w), s.verdict);
    }
    // An unknown kind leaves the panel as it is, and the steps do nothing then.
    w.hud().Click_Product_Price_Save();
    w.hud().Show_Panel_Product_Price("Caviar");
    EXPECT_FALSE(w.hud().Panel_Product_Price->activeSelf());
    w.hud().InputField_Product_Price->setText("5");
    w.hud().Click_Product_Price_Increase();
    EXPECT_EQ(field(w), "5");
}

// Pressing the interaction key on a level's price tag opens the panel for the kind the
// level shows; play stops (the player cannot move, the pointer is free) until saved.
// Saving stores the price, shows it on every level of that kind and on no other, and
// products of the kind, placed before or after, sell at it.
TEST(StorePricing, SavingAPriceRefreshesOnlyThatKindsTags) {
    StockWorld w;
    engine::GameObject& shelf = w.placeShelf(kShelfAt);
    engine::GameObject& other = w.placeShelf({2.5f, 0, 0.9f});
    productOn(w, shelf, 4, "Coffee");
    productOn(w, shelf, 8, "Milk");
    SellableObject& placed = productOn(w, other, 0, "Coffee");
    w.inventory().CurrentEquipmentList.emplace_back(placed.gameObject());
    FloorScript& coffeeHere = StockWorld::level(shelf, 1);
    FloorScript& milkHere = StockWorld::level(shelf, 2);
    FloorScript& coffeeThere = StockWorld::level(other, 0);
    const std::string milkTag = tag(milkHere);
    ASSERT_EQ(tag(coffeeHere), "$20");

    w.look(coffeeHere.Panel_Price.front()->transform().position());
    ASSERT_TRUE(w.player.hero->InteractableObject);
    ASSERT_EQ(w.player.hero->InteractableObject->itemType, ItemType::PriceTag);
    w.f->seconds(0.6); // the interaction cooldown from the start
    w.f->tap(engine::KeyCode::E);
    ASSERT_TRUE(w.hud().Panel_Product_Price->activeSelf());
    EXPECT_EQ(w.hud().currentProductName, "Coffee");
    EXPECT_FALSE(w.player.controller->enabled());
    EXPECT_NE(engine::Input::cursorLock(), engine::CursorLockMode::Locked);

    w.hud().InputField_Product_Price->setText("25");
    w.hud().Click_Product_Price_Save();
    EXPECT_EQ(w.f->eng->prefs().getInt("ProducSellingPriceCoffee"), 25);
    EXPECT_FALSE(w.hud().Panel_Product_Price->activeSelf());
    EXPECT_TRUE(w.hud().currentProductName.empty());
    EXPECT_TRUE(w.player.controller->enabled());
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
    EXPECT_EQ(tag(coffeeHere), "$25");
    EXPECT_EQ(tag(coffeeThere), "$25");
    EXPECT_EQ(tag(milkHere), milkTag);
    EXPECT_EQ(placed.SellingPrice, 25);
    SellableObject& later = productOn(w, shelf, 5, "Coffee");
    EXPECT_EQ(later.GetSellingPrice(), 25);
}

// What the field holds when saved: nothing typed keeps the price, and nothing below 1
// is stored (0 would read back as "no price of the player's", a negative one would
// have the register pay the customer).
TEST(StorePricing, SavingKeepsThePriceAtOneOrMore) {
    struct Case {
        const char* typed;
        int stored;
    };
    for (const Case c : {Case{"", 20}, Case{"0", 1}, Case{"7", 7}}) {
        SCOPED_TRACE(c.typed);
        StockWorld w;
        w.hud().Show_Panel_Product_Price("Coffee");
        w.hud().InputField_Product_Price->setText(c.typed);
        w.hud().Click_Product_Price_Save();
        EXPECT_EQ(w.f->eng->prefs().getInt("ProducSellingPriceCoffee"), c.stored);
    }
    EXPECT_EQ(PricePanel::ParsePrice("-3"), -3);
    EXPECT_EQ(PricePanel::ParsePrice("007"), 7);
    EXPECT_EQ(PricePanel::ParsePrice("99999999999999"), INT_MAX);
    EXPECT_EQ(PricePanel::ParsePrice("-99999999999999"), INT_MIN);
    for (const char* bad : {"", "-", "12a", " 3"})
        EXPECT_EQ(PricePanel::ParsePrice(bad), std::nullopt) << bad;
}

// A stored price is used when it is a price: none, 0 or a negative number from a damaged
// save leave the kind's own.
TEST(StorePricing, AStoredPriceIsUsedOnlyWhenItIsAPrice) {
    struct Case {
        const char* name;
        std::function<void(engine::PreferenceStore&)> save;
        int expected;
    };
    const Case cases[] = {
        {"none", [](engine::PreferenceStore&) {}, 6},
        {"zero", [](engine::PreferenceStore& s) { s.setInt("ProducSellingPriceMilk", 0); }, 6},
        {"negative", [](engine::PreferenceStore& s) { s.setInt("ProducSellingPriceMilk", -5); }, 6},
        {"a float", [](engine::PreferenceStore& s) { s.setFloat("ProducSellingPriceMilk", 9); }, 6},
        {"saved", [](engine::PreferenceStore& s) { s.setInt("ProducSellingPriceMilk", 37); }, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockWorld w;
        ASSERT_EQ(w.kind("Milk").sellingPrice, 6);
        c.save(w.f->eng->prefs());
        engine::GameObject& g =
            engine::instantiate(w.product("Milk"), {5, 0, 5}, engine::Quat::identity(), nullptr);
        EXPECT_EQ(g.getComponent<SellableObject>()->GetSellingPrice(), c.expected);
    }
}

// A customer taking one of a level's products leaves its tags; taking the last hides
// them and empties them.
TEST(StorePricing, ALevelClearsItsTagsWhenItsLastProductIsTaken) {
    StockWorld w;
    engine::GameObject& shelf = w.placeShelf(kShelfAt);
    productOn(w, shelf, 0, "Bread");
    productOn(w, shelf, 1, "Bread");
    FloorScript& level = StockWorld::level(shelf, 0);
    auto& area = *shelf.getComponent<ArrayableArea>();
    area.RemoveItem(0);
    level.CheckPriceOnTag();
    EXPECT_TRUE(level.Panel_Price.front()->activeSelf());
    EXPECT_EQ(tag(level), "$6");
    area.RemoveItem(1);
    level.CheckPriceOnTag();
    EXPECT_FALSE(level.Panel_Price.front()->activeSelf());
    EXPECT_EQ(tag(level), "");
    EXPECT_EQ(level.ProductNameOntheFloor, "");
}
