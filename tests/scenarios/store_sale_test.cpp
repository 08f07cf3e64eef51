// The road of one sale, played as the player: rent the shop, buy a shelf, a register
// and a box of milk, put them up, stock the shelf, open the store with its hanging
// sign and stand at the register. Townspeople come in, take milk and bring it to the
// counter; the player scans each product, types the change due on the keypad and
// confirms. The money, the experience and the saved products end as the sales say, and
// a game killed right after the last sale starts again with all of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../support/town_play.h"
#include "../support/watched_store.h"
#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/saved_keys.h"
#include "game/people/civilian_controller.h"
#include "game/people/speech.h"
#include "game/player/hero_player_script.h"
#include "game/store/equipment.h"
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

engine::GameObject* placed(app::HeadlessGame& game, const char* name) {
    for (PhysicalEquipmentDetails* d : game.all<PhysicalEquipmentDetails>())
        if (d->Name == name && !d->gameObject().isBeingDestroyed() &&
            d->gameObject().compareTag("Item"))
            return &d->gameObject();
    return nullptr;
}

/// The milk standing in the shelf's slots.
int milkOnShelves(app::HeadlessGame& game) {
    int n = 0;
    for (const PlacablePoint* slot : game.all<PlacablePoint>()) {
        const SellableObject* p = slot->Product();
        n += p && p->putPoint == slot && p->Name == "Milk";
    }
    return n;
}

std::string label(const engine::Ref<engine::TextMesh>& t) {
    return t ? t->text() : std::string();
}

int amount(const engine::Ref<engine::TextMesh>& t) {
    const std::string s = label(t);
    return s.size() > 1 ? std::stoi(s.substr(1)) : -1;
}

app::HeadlessGameOptions options(std::shared_ptr<engine::PreferenceStore> save) {
    app::HeadlessGameOptions o;
    o.store = std::move(save);
    o.scheme = ControllerType::PC;
    o.start = app::StartAt::Gameplay;
    return o;
}

class Player {
public:
    explicit Player(std::shared_ptr<engine::PreferenceStore> save)
        : game(options(std::move(save))) {
        game.runSeconds(2.5);
    }
    void interactWith(const std::string& name) {
        ASSERT_TRUE(game.walkTo(name)) << name;
        ASSERT_TRUE(game.interact(name)) << name;
        game.runSeconds(0.6); // the shared cooldown of interactions
    }
    /// Clicks what lies at `at` with the view brought onto it, a moment after the last
    /// click (the register ignores clicks closer together).
    void clickOn(Vec3 at) {
        game.runSeconds(0.3);
        ASSERT_TRUE(game.face(at));
        game.clickAt({static_cast<float>(engine::Screen::width()) * 0.5f,
                      static_cast<float>(engine::Screen::height()) * 0.5f});
    }
    /// Takes a fitting out of storage and puts it down where `at` lies in view.
    void putUp(const char* item, Vec3 at) {
        ASSERT_TRUE(testing_support::takeOutOfStorage(game, item, false)) << item;
        ASSERT_TRUE(game.face(at));
        ASSERT_TRUE(game.runUntil([&] { return game.text("Text_Fit") == "Fits here"; }, 60))
            << item;
        game.tapKey(engine::KeyCode::Mouse0);
        game.step(2);
        game.runSeconds(1.6); // the hammer goes back to empty hands
    }

    app::HeadlessGame game;
};

TEST(StoreSale, TownspeopleBuyMilkThePlayerServesThemAndAKillAfterTheSaleLosesNothing) {
    auto save = std::make_shared<testing_support::WatchedStore>();
    // What a disk would hold: the save as the last commit left it.
    std::shared_ptr<engine::PreferenceStore> disk;
    save->onSave = [&](const engine::PreferenceStore&) { disk = save->copy(); };
    int stocked = 0, sold = 0, earned = 0, bigBasket = 0;
    std::vector<std::string> soldRecords;
    int moneyAfter = 0, experienceAfter = 0;
    std::shared_ptr<engine::PreferenceStore> killed;
    {
        Player p(save);
        app::HeadlessGame& game = p.game;

        // The shop, then the seller over the road.
        p.interactWith(game.get<ShopScript>()->gameObject().name());
        ASSERT_TRUE(game.typeInto("InputField_ShopName", "Corner Market"));
        ASSERT_TRUE(game.pressButton("Button_ShopName_Confirm"));
        game.step(2);
        const std::string seller = game.get<SellerScript>()->gameObject().name();
        for (int i = 0; i < 12 && mode() != Mode::InSellerList; ++i) {
            p.interactWith(seller);
            game.runSeconds(3);
        }
        ASSERT_EQ(mode(), Mode::InSellerList);
        ASSERT_TRUE(game.pressButton("Entry Small Shelf"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Entry Cash Register"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Tab_Sellables"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Entry Milk Box"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Button_CloseInventory"));
        game.step(2);

        // The shelf in the middle of the shop, the register beside the way in.
        Vec3 floor;
        ASSERT_TRUE(testing_support::stepIntoTheStore(game, &floor));
        p.putUp(kShelf, floor + Vec3{0, 0.1f, 0.5f});
        engine::GameObject* shelf = placed(game, kShelf);
        ASSERT_NE(shelf, nullptr);
        p.putUp(kRegister, floor + Vec3{1.8f, 0.1f, -0.6f});
        engine::GameObject* till = placed(game, kRegister);
        ASSERT_NE(till, nullptr);
        CashRegister& reg = *till->getComponent<CashRegister>();

        // The milk out of storage, carried in and filling the shelf's middle level.
        game.runSeconds(0.3);
        game.tapKey(engine::KeyCode::Tab);
        game.step(2);
        ASSERT_TRUE(game.pressButton("Button_CallShipment"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Entry Milk Box"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Button_CloseInventory"));
        game.step(2);
        ASSERT_TRUE(game.find(kBox)) << "delivered";
        game.runSeconds(2);
        p.interactWith(kBox);
        ASSERT_EQ(mode(), Mode::HoldingForOrdering);
        const Vec3 shelfAt = shelf->transform().position();
        const Vec3 front = shelfAt - shelf->transform().forward() * 1.0f;
        ASSERT_TRUE(game.walkTo(Vec3{front.x, 0, front.z}, 0.3f));
        FloorScript& level = *shelf->getComponentsInChildren<FloorScript>(true)[1];
        ASSERT_TRUE(game.face(level.transform().transformPoint({0, 0.08f, -0.2f})));
        game.holdKey(engine::KeyCode::Mouse0, 60);
        game.runSeconds(0.3);
        stocked = milkOnShelves(game);
        ASSERT_GE(stocked, 2);
        game.face(shelfAt + Vec3{0, 0.05f, 0} - shelf->transform().forward() * 0.6f);
        game.tapKey(engine::KeyCode::E);
        ASSERT_EQ(mode(), Mode::Free);
        game.runSeconds(2.5);

        // Open, and behind the counter.
        p.interactWith("HangingSign");
        ASSERT_TRUE(AdvancedGameManager::Instance->isShopOpen);
        ASSERT_TRUE(game.walkTo(reg.pointPlayerStand->transform().position(), 0.25f));
        const HeroPlayerScript* hero = HeroPlayerScript::Instance.get();
        ASSERT_EQ(hero->currentCashRegister.get(), &reg) << "standing at the counter";

        // Serve whoever comes until a customer has brought two products or more.
        for (int sale = 0; sale < 4 && !bigBasket; ++sale) {
            ASSERT_TRUE(game.runUntil([&] { return reg.isBusy && !reg.productsofCustomer.empty(); },
                                      60 * 240))
                << "a customer comes to the counter (sale " << sale << ")";
            const auto* customer = dynamic_cast<const CivilianController*>(reg.Customer());
            ASSERT_NE(customer, nullptr);
            std::vector<SellableObject*> products;
            for (const auto& ref : reg.productsofCustomer)
                if (SellableObject* s = ref.get()) products.push_back(s);
            const int price = products.front()->GetSellingPrice();
            for (SellableObject* product : products) {
                soldRecords.push_back(product->Name + std::to_string(product->sellableObjectIndex) +
                                      "_PosX");
                ASSERT_TRUE(game.store().hasKey(soldRecords.back())) << "saved on its shelf";
                p.clickOn(product->transform().position());
            }
            const int total = amount(reg.Text_Total);
            ASSERT_EQ(total, price * static_cast<int>(products.size()));
            ASSERT_TRUE(game.runUntil([&] { return reg.Keyboard->activeSelf(); }, 30));
            const int paid = amount(reg.Text_CustomerPaid);
            ASSERT_GT(paid, total);

            const int money = game.store().getInt("Money", 0);
            const int experience = game.store().getInt("Experience", 0);
            const int mark = game.store().getInt("LastXPEarnedMoney", 0);
            for (char digit : std::to_string(paid - total))
                p.clickOn(game.find(std::string("Key ") + digit)->transform().position());
            EXPECT_EQ(label(reg.Text_Change), "$" + std::to_string(paid - total));
            p.clickOn(game.find("Key Confirm")->transform().position());
            // Killed right after the sale: what the last commit wrote is all there is.
            killed = disk;
            EXPECT_EQ(game.store().getInt("Money", 0), money + total);
            // A point of experience for each 100 the balance has grown since the last.
            EXPECT_EQ(game.store().getInt("Experience", 0),
                      experience + (money + total >= mark + 100 ? 1 : 0));
            EXPECT_EQ(customer->currentStatus, Status::isWalkingAround) << "it walks off";
            sold += static_cast<int>(products.size());
            earned += total;
            if (products.size() >= 2) bigBasket = static_cast<int>(products.size());
            ASSERT_TRUE(game.runUntil([&] { return !reg.isBusy; }, 90));
        }
        ASSERT_GE(bigBasket, 2) << "a customer brought two products or more";
        for (const std::string& key : soldRecords)
            EXPECT_FALSE(game.store().hasKey(key)) << key;
        moneyAfter = game.store().getInt("Money", 0);
        experienceAfter = game.store().getInt("Experience", 0);
        EXPECT_FALSE(game.reachedStub("CivilianController"));
        EXPECT_FALSE(game.reachedStub("CashRegister"));
        EXPECT_FALSE(game.reachedStub("ArrayableArea"));
        save->onSave = nullptr;
    }
    std::printf("%d of %d milk sold for %d, the largest basket %d\n", sold, stocked, earned,
                bigBasket);

    ASSERT_NE(killed, nullptr);
    Player again(killed);
    app::HeadlessGame& game = again.game;
    EXPECT_EQ(game.store().getInt("Money", 0), moneyAfter);
    EXPECT_EQ(game.store().getInt("Experience", 0), experienceAfter);
    // Milk taken and not yet paid for goes back to its shelf; the sold milk does not.
    EXPECT_EQ(milkOnShelves(game), stocked - sold);
    for (const std::string& key : soldRecords)
        EXPECT_FALSE(game.store().hasKey(key)) << key;
    EXPECT_NE(placed(game, kRegister), nullptr);
}

} // namespace
