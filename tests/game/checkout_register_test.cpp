// The cash register: a customer's products put on the counter, scanned one by one,
// the customer's payment, the change entered on the keypad or with banknotes, the
// error flash, the sale, and the second of success before the next customer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/checkout_counter.h"
#include "../support/stepping.h"
#include "../support/watched_store.h"
#include "engine/animation/animation_module.h"
#include "engine/save/preference_store.h"
#include "engine/ui/ui_module.h"
#include "game/core/advanced_game_manager.h"

using namespace Vellmora;
using testing_support::FixtureCustomer;
using testing_support::hasRecord;
using testing_support::label;

namespace {

/// What a disk would hold after each commit of the save.
struct Commit {
    // -1 in a recorded commit means that the save held no Money entry at that moment.
    int money = 0;
    std::vector<std::string> keys;
};

// One product to carry, with its kind and its price; a vector of these makes up what the customer
// brings.
struct Basket {
    std::string name;
    int price;
};

/// A game manager, the placed-object list, the catalogue's register and a customer
/// carrying the products of `basket` (records 0, 1, ... of each kind).
class Counter : public testing_support::Stepping {
public:
    // The default basket costs 6 + 8 + 10 = 24. tune runs on the game manager before the register
    // is placed, so a currency symbol or change option set there is already in force when the
    // counter is built.
    explicit Counter(std::vector<Basket> basket = {{"Milk", 6}, {"Bread", 8}, {"Cheese", 10}},
                     std::function<void(AdvancedGameManager&)> tune = {}) {
        // The store is moved into the engine's configuration below, so a plain pointer is kept
        // here to reach it later. It does not own the store and must not be used once the engine
        // is gone.
        auto store = std::make_unique<testing_support::WatchedStore>();
        watched = store.get();
        // Takes a snapshot at each save, not just of the final state, so that a test can look at
        // what a kill between two saves would leave behind.
        store->onSave = [this](const engine::PreferenceStore& now) {
            commits.push_back({now.getInt("Money", -1), now.keysWithPrefix("")});
        };
        engine::EngineConfig cfg;
        cfg.input = input;
        cfg.store = std::move(store);
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        engine::ui::installUi(*eng);
        engine::installAnimation(*eng);
        // basket and tune are copied into the builder because they are constructor parameters,
        // while the engine that holds the builder lives on after the constructor returns.
        eng->scenes().registerScene("Counter", [&, basket, tune](engine::Scene& s) {
            auto& gm = s.createObject("GameManager").addComponent<AdvancedGameManager>();
            if (tune) tune(gm);
            inventory = &testing_support::placedList(s);
            reg = &testing_support::placeRegister(s, {});
            engine::GameObject& c = s.createObject("Customer");
            c.transform().setPosition({0, 0, 1});
            customer = &c.addComponent<FixtureCustomer>();
            // Counts the records per kind. operator[] starts a new name at 0, so Milk, Milk, Bread
            // get the numbers 0, 1 and 0.
            std::map<std::string, int> next;
            for (const Basket& b : basket)
                carried.emplace_back(
                    testing_support::takenProduct(s, c, b.name, b.price, next[b.name]++));
        });
        eng->scenes().loadImmediately(0);
        frames(2);
        seconds(0.3); // the first clicks come later than the debounce after the start
    }

    // The engine (and its save) outlives this object's own fields.
    ~Counter() { watched->onSave = nullptr; }

    // carried keeps its own references to the products, so a test can still follow them after the
    // register has taken them over.
    void putDown() { reg->PutProductsYouGrabbed(*customer, carried); }
    // Only for a product that still exists: after a sale the reference is empty and must not be
    // dereferenced.
    SellableObject& product(std::size_t i) { return *carried[i]->getComponent<SellableObject>(); }
    // Scans in basket order and includes products that were scanned before, which the register has
    // to ignore.
    void scanAll() {
        for (std::size_t i = 0; i < carried.size(); ++i)
            reg->Scan(product(i));
    }
    /// A click on the change panel, a moment after the last one.
    void click(const std::function<void(CashRegister&)>& press) {
        // Longer than the register's quarter-second debounce; without the wait a press right after
        // another would be dropped.
        seconds(0.3);
        press(*reg);
    }
    /// The keypad key of this caption ("0" to "9", "DEL", "OK") pressed as the player's
    /// click does: through its button.
    void key(const std::string& caption) {
        const std::string name = caption == "DEL"  ? "Key Delete"
                                 : caption == "OK" ? "Key Confirm"
                                                   : "Key " + caption;
        seconds(0.3);
        // Returning at the first match presses exactly one key and skips the failure below, which
        // is reached only when no key has the name.
        for (KeyboardKey* k : reg->gameObject().getComponentsInChildren<KeyboardKey>(true))
            if (k->gameObject().name() == name) return k->Click();
        ADD_FAILURE() << "no key " << caption;
    }
    // Each digit costs the 0.3 s wait in key(), so typing five digits moves the game on by 1.5 s.
    // Allow for that when timing the error or success sign.
    void type(const std::string& digits) {
        for (char d : digits)
            key(std::string(1, d));
    }
    // False for an empty reference and also for an object that is active itself but lies under a
    // hidden parent.
    bool shown(const engine::Ref<engine::GameObject>& g) const {
        return g && g->activeInHierarchy();
    }
    // A save without a Money entry reads as 1000, the starting sum on which the expected amounts
    // build: a sale of 24 gives 1024.
    int money() const { return engine::Prefs::getInt("Money", 1000); }

    testing_support::WatchedStore* watched = nullptr;
    std::vector<Commit> commits;
    InventoryManager* inventory = nullptr;
    CashRegister* reg = nullptr;
    FixtureCustomer* customer = nullptr;
    // These references turn false once their objects are destroyed, which is how the tests see
    // that sold products are gone.
    std::vector<engine::Ref<engine::GameObject>> carried;
};

// --- A sale ---------------------------------------------------------------------

TEST(CashRegister, AThreeProductSaleIsPaidChangedAndFreesTheRegisterASecondLater) {
    Counter c;
    // 30 paid for a total of 24 leaves a change of 6, the amount typed further down.
    c.customer->pay = 30;
    c.putDown();
    EXPECT_TRUE(c.reg->isBusy);
    EXPECT_TRUE(c.shown(c.reg->Bag));
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject& g = *c.carried[i];
        EXPECT_TRUE(g.activeSelf()) << "shown on the counter";
        EXPECT_EQ(g.transform().parent(), &c.reg->transform());
        EXPECT_EQ(g.transform().position(), c.reg->pointsToPutProducts[i]->transform().position());
    }

    c.reg->Scan(c.product(0));
    c.reg->Scan(c.product(1));
    EXPECT_EQ(label(c.reg->Text_Total), "$14");
    EXPECT_FALSE(c.shown(c.reg->Keyboard)) << "no payment before the last scan";
    EXPECT_TRUE(c.customer->askedFor.empty());
    // The last scan is what triggers the payment: the customer is asked for the total once and the
    // change panel opens in the same call, with no frame in between.
    c.reg->Scan(c.product(2));
    EXPECT_EQ(label(c.reg->Text_Total), "$24");
    EXPECT_EQ(c.customer->askedFor, std::vector<int>{24});
    EXPECT_EQ(label(c.reg->Text_CustomerPaid), "$30");
    EXPECT_TRUE(c.shown(c.reg->Keyboard));
    EXPECT_TRUE(c.shown(c.reg->Numbers));

    // Scanned goods glide into the bag in half a second, then disappear.
    c.seconds(0.55);
    const engine::Vec3 bag = c.reg->pointAfterScanning->transform().position();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(c.carried[i]->activeSelf());
        EXPECT_LT(engine::distance(c.carried[i]->transform().position(), bag), 1e-4f);
    }

    c.type("6");
    EXPECT_EQ(label(c.reg->Text_Change), "$6");
    c.key("OK");
    // The register earns the total, not the note handed over: 1000 + 30 - 6 = 1024.
    EXPECT_EQ(c.money(), 1024);
    EXPECT_EQ(c.customer->sentAway, 1);
    EXPECT_FALSE(hasRecord("Milk", 0) || hasRecord("Bread", 0) || hasRecord("Cheese", 0));
    // The products are looked at only after a frame, since destroying an object need not take
    // effect within the call.
    c.frames(1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(c.carried[i]) << "sold products are destroyed";
    EXPECT_TRUE(c.inventory->CurrentEquipmentList.empty());
    EXPECT_TRUE(c.reg->productsofCustomer.empty());
    for (const auto* t : {&c.reg->Text_Total, &c.reg->Text_Change, &c.reg->Text_CustomerPaid})
        EXPECT_EQ(label(*t), "$0");
    EXPECT_FALSE(c.shown(c.reg->Bag));
    EXPECT_FALSE(c.shown(c.reg->Keyboard));
    EXPECT_TRUE(c.shown(c.reg->Sprite_ShoppingDone));

    // With the frame above, about 0.87 s have passed since the sale, still inside the sign's
    // second. The next 0.2 s bring it to about 1.07 s, just past it.
    c.seconds(0.85);
    EXPECT_TRUE(c.reg->isBusy) << "the success sign's second is not over";
    c.seconds(0.2);
    EXPECT_FALSE(c.reg->isBusy);
    EXPECT_FALSE(c.shown(c.reg->Sprite_ShoppingDone));
}

TEST(CashRegister, WrongChangeFlashesTheErrorForASecondAndKeepsTheEntry) {
    // One entry too high and one too low: giving back too little is refused just like giving too
    // much.
    for (const char* wrong : {"7", "5"}) {
        SCOPED_TRACE(std::string("entered ") + wrong + " for a change of 6");
        Counter c;
        c.customer->pay = 30;
        c.putDown();
        c.scanAll();
        c.type(wrong);
        c.key("OK");
        EXPECT_TRUE(c.shown(c.reg->Sprite_Wrong));
        EXPECT_FALSE(c.shown(c.reg->Keyboard));
        EXPECT_EQ(label(c.reg->Text_Change), std::string("$") + wrong) << "the entry stays";
        EXPECT_EQ(c.money(), 1000);
        EXPECT_EQ(c.customer->sentAway, 0);
        c.seconds(1.05);
        EXPECT_FALSE(c.shown(c.reg->Sprite_Wrong));
        EXPECT_TRUE(c.shown(c.reg->Keyboard));
        // Corrected, it goes through.
        c.key("DEL");
        // The wrong digit has to be deleted first, because digits are appended: "$7" becomes "$"
        // and then "$6", whereas typing straight on would give "$76".
        c.type("6");
        c.key("OK");
        EXPECT_EQ(c.money(), 1024);
    }
}

// --- The change entry -----------------------------------------------------------

TEST(CashRegister, KeypadBanknotesAndDeleteMakeTheEntryTheirWay) {
    struct Step {
        std::string press; ///< a key's caption, or "note N" for a banknote
        std::string label; ///< the change label after it
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // A digit is appended as text, but a banknote is added as a number: after 10 and 5 in notes
    // the entry is 15, typing 3 makes it 153, and a note of 2 then makes it 155. A lone 0 is
    // replaced by the next digit, and a sixth digit is dropped.
    const Case cases[] = {
        {"a leading 0 never sticks", {{"0", "$0"}, {"0", "$0"}, {"3", "$3"}}},
        {"digits follow each other", {{"1", "$1"}, {"0", "$10"}, {"5", "$105"}}},
        {"five digits after the symbol, no more",
         {{"1", "$1"},
          {"2", "$12"},
          {"3", "$123"},
          {"4", "$1234"},
          {"5", "$12345"},
          {"6", "$12345"}}},
        {"banknotes add up, and typing goes on after them",
         {{"note 10", "$10"}, {"note 5", "$15"}, {"3", "$153"}, {"note 2", "$155"}}},
        {"delete can take the symbol too; the next digit brings it back",
         {{"7", "$7"}, {"DEL", "$"}, {"OK", "$"}, {"DEL", ""}, {"DEL", ""}, {"4", "$4"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Counter c({{"Milk", 6}});
        c.customer->pay = 10;
        c.putDown();
        c.scanAll();
        for (const Step& s : k.steps) {
            // rfind with position 0 can match only at the start, so this tests for the prefix.
            // substr(5) then skips "note " and leaves the amount, 10 for "note 10".
            if (s.press.rfind("note ", 0) == 0) {
                const int amount = std::stoi(s.press.substr(5));
                c.click([&](CashRegister&) {
                    for (BanknoteScript* n :
                         c.reg->gameObject().getComponentsInChildren<BanknoteScript>(true))
                        if (n->Amount == amount) n->Select_Banknote();
                });
            } else {
                c.key(s.press);
            }
            EXPECT_EQ(label(c.reg->Text_Change), s.label) << "after " << s.press;
        }
        // Only the delete case presses OK, and it does so on a bare "$". That must neither flash
        // the error nor complete the sale, so the money stays at 1000 in every case.
        EXPECT_FALSE(c.shown(c.reg->Sprite_Wrong)) << "an empty entry confirms nothing";
        EXPECT_EQ(c.money(), 1000);
    }
}

TEST(CashRegister, ClicksWithinAQuarterSecondOfTheLastOneAreIgnored) {
    Counter c({{"Milk", 6}});
    c.customer->pay = 10;
    c.putDown();
    c.scanAll();
    c.key("4");
    c.frames(6); // 0.1 s
    // Without the shared debounce these calls would turn "$4" into "$42", then "$47", back into
    // "$4", and then confirm it. 4 is the right change for 10 paid on 6, so the sale would go
    // through and both checks below would fail.
    c.reg->Click_Button_Keyboard(2);
    c.reg->AddBanknote(5);
    c.reg->Click_Button_Remove();
    c.reg->Click_Button_Process();
    EXPECT_EQ(label(c.reg->Text_Change), "$4") << "digits, notes, delete and confirm share it";
    EXPECT_EQ(c.money(), 1000);
    // Now 0.3 s have passed since the accepted key but only 0.2 s since the ignored clicks. The
    // confirm works only because an ignored click does not start the wait again.
    c.seconds(0.2);
    c.reg->Click_Button_Process();
    EXPECT_EQ(c.money(), 1006);
}

// In UTF-8 the euro sign takes three bytes, so the digit limit and the delete key have to count
// characters. Counting bytes, a limit of six, enough for "$12345", would stop at "€123", and one
// delete would leave a broken piece of the symbol.
TEST(CashRegister, AnotherCurrencySymbolCountsAsOneCharacter) {
    Counter c({{"Milk", 6}}, [](AdvancedGameManager& gm) {
        gm.CurrencySymbol = "€";
        // Both panels are in use because the test types on the keypad and also reads the labels of
        // the banknotes at the end.
        gm.givingChangeOption = GivingChangeOption::Both;
    });
    c.customer->pay = 10;
    c.putDown();
    EXPECT_EQ(label(c.reg->Text_Change), "€0");
    c.scanAll();
    EXPECT_EQ(label(c.reg->Text_CustomerPaid), "€10");
    c.type("123456");
    EXPECT_EQ(label(c.reg->Text_Change), "€12345");
    // Takes off the five digits that were accepted; the 6 never entered the label, so the symbol
    // stands alone afterwards.
    for (int i = 0; i < 5; ++i)
        c.key("DEL");
    EXPECT_EQ(label(c.reg->Text_Change), "€");
    c.key("DEL");
    EXPECT_EQ(label(c.reg->Text_Change), "") << "the symbol goes whole";
    c.type("4");
    c.key("OK");
    EXPECT_EQ(c.money(), 1006);
    for (BanknoteScript* n : c.reg->gameObject().getComponentsInChildren<BanknoteScript>(true)) {
        EXPECT_EQ(label(n->Text_Currency), "€");
        EXPECT_EQ(label(n->Text_Amount1), std::to_string(n->Amount));
    }
}

// The panels are checked twice because the error sign hides them for its second, and bringing them
// back must follow the chosen option again instead of showing both.
TEST(CashRegister, TheWayOfGivingChangeChoosesThePanels) {
    struct Case {
        GivingChangeOption option;
        bool keypad, banknotes;
    };
    const Case cases[] = {{GivingChangeOption::Keyboard, true, false},
                          {GivingChangeOption::Banknotes, false, true},
                          {GivingChangeOption::Both, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.option));
        Counter c({{"Milk", 6}},
                  [&](AdvancedGameManager& gm) { gm.givingChangeOption = k.option; });
        c.customer->pay = 10;
        c.putDown();
        c.scanAll();
        EXPECT_EQ(c.shown(c.reg->Numbers), k.keypad);
        EXPECT_EQ(c.shown(c.reg->BankNotes), k.banknotes);
        // Calls the register directly, so it works even where the banknote panel is hidden. An
        // entry of 1 is wrong for a change of 10 - 6 = 4 and so brings up the error.
        c.click([](CashRegister& r) { r.AddBanknote(1); });
        c.click([](CashRegister& r) { r.Click_Button_Process(); });
        ASSERT_TRUE(c.shown(c.reg->Sprite_Wrong));
        c.seconds(1.05);
        EXPECT_EQ(c.shown(c.reg->Numbers), k.keypad) << "after the error";
        EXPECT_EQ(c.shown(c.reg->BankNotes), k.banknotes) << "after the error";
    }
}

// --- The cashier, and a player working the same register ---------------------------

TEST(CashRegister, TheCashiersSaleEarnsTheTotalWithoutAnyChange) {
    Counter c;
    c.putDown();
    c.scanAll();
    ASSERT_EQ(c.customer->askedFor, std::vector<int>{24});
    // Nothing was typed, so the entry does not match the change; the cashier's way of completing
    // the sale does not look at it.
    c.reg->Click_Button_Process_ByCashier();
    EXPECT_EQ(c.money(), 1024);
    EXPECT_EQ(c.customer->sentAway, 1);
    for (const auto* t : {&c.reg->Text_Total, &c.reg->Text_Change, &c.reg->Text_CustomerPaid})
        EXPECT_EQ(label(*t), "$0");
    c.seconds(1.05);
    EXPECT_FALSE(c.reg->isBusy);
}

TEST(CashRegister, AProductIsChargedOnceAndASaleEarnsOnce) {
    Counter c;
    c.customer->pay = 30;
    c.putDown();
    // The player scans the first product; the cashier then scans all three.
    c.reg->Scan(c.product(0));
    c.scanAll();
    // A second charge for the first product would make this 24 + 6 = 30, and ProductIndex would
    // run past the three products.
    EXPECT_EQ(c.reg->TotalPrice, 24);
    EXPECT_EQ(c.reg->ProductIndex, 3);
    EXPECT_EQ(c.customer->askedFor, std::vector<int>{24}) << "asked to pay once";
    // The player gives the change; the cashier's routine then completes it too.
    c.type("6");
    c.key("OK");
    // The sale is already complete here, so this call must do nothing; earning again would give
    // 1048 and send the customer away twice.
    c.reg->Click_Button_Process_ByCashier();
    EXPECT_EQ(c.money(), 1024);
    EXPECT_EQ(c.customer->sentAway, 1);
}

TEST(CashRegister, OnlyTheProductsOnThisCounterAreScanned) {
    Counter c({{"Milk", 6}});
    engine::GameObject& shelf = c.eng->scenes().activeScene()->createObject("Shelf product");
    auto& onShelf = shelf.addComponent<SellableObject>();
    onShelf.SellingPrice = 9;
    // Scanned before any basket is put down, when the register serves nobody. The same product is
    // tried again below during a sale, since it must be refused in both states.
    c.reg->Scan(onShelf);
    EXPECT_TRUE(onShelf.enabled()) << "a free register scans nothing";
    c.putDown();
    c.reg->Scan(onShelf);
    EXPECT_TRUE(onShelf.enabled());
    EXPECT_TRUE(shelf.activeSelf());
    EXPECT_EQ(c.reg->TotalPrice, 0);
    // Scanning a stranger must not count towards the one product on the counter, or the customer
    // would be asked to pay too early.
    EXPECT_TRUE(c.customer->askedFor.empty()) << "the counter's product is still to scan";
}

// --- Customers at the register ----------------------------------------------------

TEST(CashRegister, AnEmptyBasketSendsTheCustomerAwayAndLeavesTheRegisterFree) {
    Counter c;
    // The vector keeps its three entries, but their objects are gone, so the register is handed a
    // basket of dead references and not an empty list. It must skip these and not wait for scans
    // that can never come.
    for (auto& g : c.carried)
        engine::destroy(*g);
    c.frames(1);
    c.putDown();
    EXPECT_EQ(c.customer->sentAway, 1);
    EXPECT_FALSE(c.reg->isBusy);
    EXPECT_FALSE(c.shown(c.reg->Bag));
}

TEST(CashRegister, ABusyRegisterTakesNoSecondBasket) {
    Counter c;
    c.putDown();
    engine::GameObject& other = c.eng->scenes().activeScene()->createObject("Second customer");
    auto& second = other.addComponent<FixtureCustomer>();
    // Record 7 keeps this milk apart from the first customer's, which is record 0 of the same
    // kind.
    engine::GameObject& milk =
        testing_support::takenProduct(*c.eng->scenes().activeScene(), other, "Milk", 6, 7);
    // The refusal leaves the second customer untouched: the product stays with it, and it is not
    // sent away, so it can try again once the register is free.
    c.reg->PutProductsYouGrabbed(second, {engine::Ref<engine::GameObject>(milk)});
    EXPECT_EQ(milk.transform().parent(), &other.transform()) << "still carried";
    EXPECT_EQ(second.sentAway, 0) << "it waits for the register";
    EXPECT_EQ(c.reg->productsofCustomer.size(), 3u);
    EXPECT_TRUE(c.reg->IsServing(*c.customer));
    EXPECT_FALSE(c.reg->IsServing(second));
}

TEST(CashRegister, ABasketLongerThanTheCounterSharesItsPoints) {
    // Eight products on six points: the seventh and eighth start again at the first two, as 6 % 6
    // = 0 and 7 % 6 = 1. The total is 8 * 4 = 32, so 40 paid leaves a change of 8.
    std::vector<Basket> basket(8, {"Water", 4});
    Counter c(basket);
    ASSERT_EQ(c.reg->pointsToPutProducts.size(), 6u);
    c.customer->pay = 40;
    c.putDown();
    ASSERT_EQ(c.reg->productsofCustomer.size(), 8u);
    EXPECT_EQ(c.carried[6]->transform().position(),
              c.reg->pointsToPutProducts[0]->transform().position());
    EXPECT_EQ(c.carried[7]->transform().position(),
              c.reg->pointsToPutProducts[1]->transform().position());
    c.scanAll();
    EXPECT_EQ(c.customer->askedFor, std::vector<int>{32});
    c.type("8");
    c.key("OK");
    EXPECT_EQ(c.money(), 1032);
}

TEST(CashRegister, ASaleOfNothingCanStillBeConfirmed) {
    // A customer of a free product pays with a banknote, so there is change to give
    // and the register does not stay busy for ever.
    Counter c({{"Sample", 0}});
    c.putDown();
    c.scanAll();
    ASSERT_EQ(c.customer->askedFor, std::vector<int>{0});
    // Read from the register because this test sets no payment itself. With a total of 0 the whole
    // payment is the change, so the same number is typed back.
    const int paid = c.reg->CustomerPaid;
    EXPECT_GT(paid, 0);
    c.type(std::to_string(paid));
    c.key("OK");
    c.seconds(1.05);
    EXPECT_FALSE(c.reg->isBusy);
}

// --- The save -----------------------------------------------------------------------

TEST(CashRegister, AGameKilledRightAfterASaleKeepsTheMoneyAndNotTheSoldProducts) {
    Counter c({{"Milk", 6}, {"Milk", 6}});
    c.customer->pay = 20;
    c.putDown();
    c.scanAll();
    // Marks where the sale's own commits begin; earlier ones still rightly hold the old money and
    // both records.
    const std::size_t before = c.commits.size();
    c.type("8");
    c.key("OK");
    ASSERT_GT(c.commits.size(), before);
    // Whatever commit the kill comes after, the money and the records agree.
    for (std::size_t i = before; i < c.commits.size(); ++i) {
        const auto& keys = c.commits[i].keys;
        // Looks for one key of each of the two milks, so a record left behind for either product
        // is noticed.
        const bool recordsLeft = std::find(keys.begin(), keys.end(), "Milk0_PosX") != keys.end() ||
                                 std::find(keys.begin(), keys.end(), "Milk1_RotZ") != keys.end();
        EXPECT_EQ(c.commits[i].money, 1012) << "commit " << i;
        EXPECT_FALSE(recordsLeft) << "commit " << i;
    }
}

} // namespace
