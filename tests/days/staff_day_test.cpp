// A day of the store run by its staff, played as the player: rent the shop, buy a shelf,
// a register and a box of milk from the seller, put the shelf and the register up in
// the shop, fill the shelf from the box, open the store and hire the cashier and the
// cleaner; then stand aside and do nothing for a whole game day. Customers come in,
// take milk and queue at the register, the cashier sells it to them, the dirt they
// drop is swept, and by the next morning none is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../support/town_play.h"
#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/environment/day_night_manager.h"
#include "game/people/civilian_controller.h"
#include "game/people/speech.h"
#include "game/people/staff.h"
#include "game/store/equipment.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"
#include "game/world/shop_script.h"

using namespace Vellmora;
using engine::Vec3;

namespace {

constexpr const char* kShelf = "Small Shelf";
constexpr const char* kRegister = "Cash Register";
constexpr const char* kBox = "Milk Box";

Mode mode() {
    return AdvancedGameManager::Instance ? AdvancedGameManager::Instance->CurrentMode : Mode::Free;
}
int money() {
    return AdvancedGameManager::Instance ? AdvancedGameManager::Instance->playerValues.Money : 0;
}

/// A placed fitting of this name (not a box holding one).
engine::GameObject* placed(app::HeadlessGame& game, const char* name) {
    for (PhysicalEquipmentDetails* d : game.all<PhysicalEquipmentDetails>())
        if (d->Name == name && !d->getComponent<OrderBox>() && !d->gameObject().isBeingDestroyed())
            return &d->gameObject();
    return nullptr;
}

/// The product standing in a shelf's slot, if any.
SellableObject* productIn(const PlacablePoint& slot) {
    const engine::GameObject* g = slot.objectToGrab.get();
    return g ? g->getComponent<SellableObject>() : nullptr;
}

/// Products standing on the shelf's levels.
int onShelf(engine::GameObject& shelf) {
    int n = 0;
    for (PlacablePoint* slot : shelf.getComponentsInChildren<PlacablePoint>(true)) {
        const SellableObject* p = productIn(*slot);
        n += p && p->putPoint == slot;
    }
    return n;
}

struct Player {
    Player() : game(options()) { game.runSeconds(2.5); }
    static app::HeadlessGameOptions options() {
        app::HeadlessGameOptions o;
        o.start = app::StartAt::Gameplay;
        return o;
    }
    /// Presses a button of the panel on show and lets it take effect.
    void press(const char* button) {
        ASSERT_TRUE(game.pressButton(button)) << button;
        game.step(2);
    }
    void interactWith(const std::string& name) {
        ASSERT_TRUE(game.walkTo(name)) << name;
        ASSERT_TRUE(game.interact(name)) << name;
        game.runSeconds(0.6); // the shared cooldown of interactions
    }
    /// Takes a fitting out of storage and puts it down where the view meets `floor`.
    void putUp(const char* fitting, Vec3 floor) {
        ASSERT_TRUE(testing_support::takeOutOfStorage(game, fitting, false)) << fitting;
        ASSERT_EQ(mode(), Mode::InInventoryLocating);
        ASSERT_TRUE(game.face(floor));
        ASSERT_TRUE(game.runUntil([&] { return game.text("Text_Fit") == "Fits here"; }, 60))
            << fitting << ": " << game.text("Text_Fit");
        game.tapKey(engine::KeyCode::Mouse0);
        game.step(2);
        ASSERT_EQ(mode(), Mode::Free);
        ASSERT_NE(placed(game, fitting), nullptr) << fitting;
        game.runSeconds(1.6); // the hammer goes back to empty hands
    }
    app::HeadlessGame game;
};

TEST(StaffDay, HiredStaffRunTheOpenStoreForADayWhileThePlayerStandsIdle) {
    Player p;
    app::HeadlessGame& game = p.game;
    ASSERT_TRUE(game.get<ShopScript>());
    if (game.reachedStub("CivilianController") || game.reachedStub("NPCManager"))
        GTEST_SKIP() << "the customers are not built yet";

    // The shop, then the seller over the road.
    p.interactWith(game.get<ShopScript>()->gameObject().name());
    ASSERT_TRUE(game.typeInto("InputField_ShopName", "Corner Market"));
    p.press("Button_ShopName_Confirm");
    const std::string seller = game.get<SellerScript>()->gameObject().name();
    for (int i = 0; i < 12 && mode() != Mode::InSellerList; ++i) {
        p.interactWith(seller);
        game.runSeconds(3);
    }
    ASSERT_EQ(mode(), Mode::InSellerList);
    p.press("Entry Small Shelf");
    p.press("Tab_Decoration");
    p.press("Entry Cash Register");
    p.press("Tab_Sellables");
    p.press("Entry Milk Box");
    ASSERT_EQ(game.store().getInt(kRegister, 0), 1);
    ASSERT_EQ(game.store().getInt(kBox, 0), 1);
    p.press("Button_CloseInventory");

    // The shelf in the middle of the shop, the register to one side.
    Vec3 floor;
    ASSERT_TRUE(testing_support::stepIntoTheStore(game, &floor));
    p.putUp(kShelf, floor + Vec3{0, 0.1f, 0.5f});
    p.putUp(kRegister, floor + Vec3{-2.5f, 0.1f, 1.5f});
    engine::GameObject* shelf = placed(game, kShelf);
    ASSERT_NE(shelf, nullptr);
    if (game.reachedStub("ArrayableArea")) GTEST_SKIP() << "the shelves' stock is not built yet";

    // The box out of storage and in from the alley; its milk onto the shelf.
    game.runSeconds(0.3);
    game.tapKey(engine::KeyCode::Tab);
    game.step(2);
    p.press("Button_CallShipment");
    p.press("Entry Milk Box");
    p.press("Button_CloseInventory");
    game.runSeconds(2); // it falls to the ground
    p.interactWith(kBox);
    ASSERT_EQ(mode(), Mode::HoldingForOrdering);
    const Vec3 shelfAt = shelf->transform().position();
    const Vec3 front = shelfAt - shelf->transform().forward() * 1.0f;
    ASSERT_TRUE(game.walkTo(Vec3{front.x, 0, front.z}, 0.3f));
    const auto levels = shelf->getComponentsInChildren<FloorScript>(true);
    for (FloorScript* level : levels) {
        ASSERT_TRUE(game.face(level->transform().transformPoint({0, 0.08f, -0.2f})));
        game.holdKey(engine::KeyCode::Mouse0, 60);
        game.runSeconds(0.3);
    }
    const int stocked = onShelf(*shelf);
    int price = 0;
    for (PlacablePoint* slot : shelf->getComponentsInChildren<PlacablePoint>(true))
        if (SellableObject* milk = productIn(*slot)) price = milk->GetSellingPrice();
    ASSERT_GT(price, 0) << "the milk's price";
    ASSERT_GE(stocked, 8) << "the box's milk on the shelf";
    // An emptied box goes by itself; one with milk left is put down by the shelf.
    if (game.find(kBox)) {
        game.face(shelfAt + Vec3{0, 0.05f, 0} - shelf->transform().forward() * 0.6f);
        game.tapKey(engine::KeyCode::E);
    }
    ASSERT_EQ(mode(), Mode::Free);
    game.runSeconds(1);

    // Hire both; then out to the sign to open the store, and stand there.
    game.tapKey(engine::KeyCode::Tab);
    ASSERT_TRUE(game.pressButton("Button_Hire_Cashier"));
    ASSERT_TRUE(game.pressButton("Button_Hire_Cleaner"));
    game.tapKey(engine::KeyCode::Tab);
    ASSERT_EQ(mode(), Mode::Free);
    const std::string sign = game.get<HangingSignScript>()->gameObject().name();
    ASSERT_TRUE(game.walkTo(sign));
    ASSERT_TRUE(game.interact(sign));
    ASSERT_TRUE(AdvancedGameManager::Instance->isShopOpen);

    // A whole game day, from here to the same hour tomorrow, with the player idle.
    const CashierController* cashier = game.get<CashierController>();
    const CleanerController* cleaner = game.get<CleanerController>();
    const DayNightManager* clock = DayNightManager::Instance.get();
    ASSERT_TRUE(cashier && cleaner && clock);
    const int startDay = clock->day;
    const float startTime = clock->time;
    // Money a sale brings in arrives while the cashier serves (the salaries only ever
    // take some away), so a sale is a serving spell in which money came in.
    int sales = 0, earned = 0, saleIncome = 0, dirtDropped = 0, mostDirt = 0, lastDirt = 0;
    int lastMoney = money();
    bool serving = false;
    const auto dirtNow = [] {
        int n = 0;
        for (const auto& d : AdvancedGameManager::Instance->dusts)
            n += d && !d->isBeingDestroyed();
        return n;
    };
    const Vec3 standing = game.playerPosition();
    for (int frame = 0; frame < 60 * 700; ++frame) {
        game.step(1);
        const int delta = money() - lastMoney;
        lastMoney = money();
        if (delta > 0 && serving) saleIncome += delta;
        const bool nowServing = cashier->Activity() == StaffActivity::Serving;
        if (serving && !nowServing && saleIncome > 0) {
            ++sales;
            earned += saleIncome;
        }
        if (!nowServing) saleIncome = 0;
        serving = nowServing;

        const int dirt = dirtNow();
        if (dirt > lastDirt) dirtDropped += dirt - lastDirt;
        lastDirt = dirt;
        mostDirt = std::max(mostDirt, dirt);
        if (clock->day > startDay && clock->time >= startTime) break;
    }
    // Taken from the shelf and not still carried by a customer: sold.
    int carried = 0;
    for (const CivilianController* c : game.all<CivilianController>())
        carried += static_cast<int>(c->myBasket.size());
    const int sold = stocked - onShelf(*shelf) - carried;
    std::printf("a day of staff: %d sales by the cashier for $%d, %d of %d products left; "
                "%d carried; %d dirt dropped (at most %d at once), %d left\n",
                sales, earned, onShelf(*shelf), stocked, carried, dirtDropped, mostDirt, dirtNow());
    EXPECT_GT(clock->day, startDay) << "a whole day went by";
    EXPECT_LT((game.playerPosition() - standing).length(), 0.5f) << "the player stood idle";
    EXPECT_GE(sales, 1) << "the cashier sold to the customers";
    EXPECT_EQ(earned, sold * price) << "each product sold at its price, and only once";
    EXPECT_GE(dirtDropped, 1) << "customers dropped dirt in the shop";
    EXPECT_EQ(dirtNow(), 0) << "the cleaner swept it all";
    EXPECT_FALSE(game.reachedStub("CashierController"));
    EXPECT_FALSE(game.reachedStub("CleanerController"));
}

} // namespace
