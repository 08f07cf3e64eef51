// The game playing itself through the player's input: a new game's first day from the
// main menu (rent and name the shop, buy a shelf, a register and goods, put the
// fittings down, stock and price the shelf, open, serve the townspeople at the register
// with the right change on the keypad and restock between them, close and sleep), its
// summary, and the next start continuing where it left off; the morning and serving
// with the drawer's banknotes by touch; the house network's full-screen ad closed as a
// player closes it; hiring.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/steps.h"
#include "app/autopilot/tally.h"
#include "app/headless_game.h"
#include "content/store/store_parts.h"
#include "engine/ads/house_ads.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/saved_keys.h"
#include "game/store/equipment.h"
#include "game/store/stock.h"

using app::autopilot::DaySummary;
using app::autopilot::Verdict;

namespace {

constexpr const char* kShelf = "Small Shelf";
constexpr const char* kRegister = "Cash Register";
/// The rent, the shelf and the register.
constexpr int kFittingOut = 350 + 100 + 150;

app::HeadlessGameOptions options(std::shared_ptr<engine::PreferenceStore> save,
                                 Vellmora::ControllerType scheme) {
    app::HeadlessGameOptions o;
    o.store = std::move(save);
    o.scheme = scheme;
    return o;
}

/// Fittings standing on the store's floor (boxes of goods aside), by name, counted from
/// the scene itself.
std::vector<std::string> standing(app::HeadlessGame& game) {
    std::vector<std::string> out;
    const engine::GameObject* interior = game.find("Store interior");
    for (Vellmora::PhysicalEquipmentDetails* d : game.all<Vellmora::PhysicalEquipmentDetails>())
        if (interior && d->equipmentType != Vellmora::EquipmentType::Sellable &&
            d->gameObject().transform().parent() == &interior->transform() &&
            !d->gameObject().isBeingDestroyed())
            out.push_back(d->Name);
    std::sort(out.begin(), out.end());
    return out;
}

/// Nothing the bot tried failed: what it could not do the game refused, or has not
/// built yet.
void expectNoFailedStep(const DaySummary& d) {
    for (const auto& n : d.notes)
        EXPECT_NE(n.outcome.verdict, Verdict::Failed) << n.step << ": " << n.outcome.detail << "\n"
                                                      << describe(d);
}

const std::vector<std::string> kFitOut = {kRegister, kShelf};

/// The units in the boxes bought.
int unitsBought(const std::vector<std::string>& bought) {
    int n = 0;
    for (const std::string& item : bought)
        for (const auto& kind : Vellmora::content::productKinds())
            if (item == kind.name + " Box") n += kind.perBox;
    return n;
}

/// Every product still in the game: in boxes, on shelves, in baskets, on the counter.
int unitsInTheGame(app::HeadlessGame& game) {
    int n = 0;
    for (Vellmora::SellableObject* p :
         game.scene().findObjectsOfType<Vellmora::SellableObject>(true))
        n += !p->gameObject().isBeingDestroyed();
    return n;
}

/// Counts the full-screen ads shown and the longest one stayed, from the network's side.
class AdWatch final : public engine::EngineModule {
public:
    explicit AdWatch(engine::HouseAdNetwork& net) : net_(net) {}
    void endOfFrame() override {
        if (net_.fullscreenShowing()) {
            if (frames_++ == 0) ++shown;
            longest = std::max(longest, frames_);
        } else {
            frames_ = 0;
        }
    }
    int shown = 0;
    int longest = 0; ///< frames

private:
    engine::HouseAdNetwork& net_;
    int frames_ = 0;
};

TEST(Autopilot, PlaysANewGamesFirstDayFromTheMenuToBedAndTheNextStartContinuesIt) {
    auto save = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    {
        app::HeadlessGame game(options(save, Vellmora::ControllerType::PC));
        app::autopilot::Autopilot pilot(game);
        ASSERT_TRUE(pilot.enter().done());
        EXPECT_FALSE(pilot.continued());
        const DaySummary d = pilot.playDay();
        expectNoFailedStep(d);
        EXPECT_TRUE(d.slept) << describe(d);
        EXPECT_EQ(standing(game), kFitOut);
        EXPECT_EQ(d.placed.size(), 2u) << describe(d);
        ASSERT_GE(d.bought.size(), 3u) << describe(d);
        EXPECT_TRUE(d.bought[2].ends_with(" Box")) << describe(d);
        // Served at the register with the right change: each sale earned its money.
        EXPECT_GE(d.customersServed, 3) << describe(d);
        EXPECT_GE(d.productsSold, d.customersServed) << describe(d);
        EXPECT_GT(d.earned, 0) << describe(d);
        EXPECT_EQ(unitsBought(d.bought) - unitsInTheGame(game), d.productsSold)
            << "every product bought is in the game or was sold\n"
            << describe(d);
        EXPECT_GE(d.spent, kFittingOut + 24);
        EXPECT_EQ(d.money, d.moneyAtStart - d.spent + d.earned);
        EXPECT_EQ(save->getInt(Vellmora::Keys::Money, -1), d.money)
            << "the HUD shows what is saved";
        EXPECT_GE(d.clockHours, 23.5) << "a morning to the next";
        const std::string said = describe(d);
        EXPECT_NE(said.find("then slept till morning"), std::string::npos) << said;
        EXPECT_NE(said.find("bought: Small Shelf, Cash Register, "), std::string::npos) << said;
        EXPECT_EQ(said.find("serv"), said.find("served")) << "no note about serving: " << said;
    }

    // The next start continues the saved game: no fitting is bought twice.
    app::HeadlessGame game(options(save, Vellmora::ControllerType::PC));
    app::autopilot::Autopilot pilot(game);
    ASSERT_TRUE(pilot.enter().done());
    EXPECT_TRUE(pilot.continued());
    EXPECT_EQ(standing(game), kFitOut);
    app::autopilot::Bot bot(game, false);
    DaySummary d;
    EXPECT_TRUE(app::autopilot::DayPlan(bot, {}).openUp(d));
    for (const std::string& item : d.bought)
        EXPECT_TRUE(item != kShelf && item != kRegister) << describe(d);
    EXPECT_EQ(standing(game), kFitOut);
    expectNoFailedStep(d);
}

TEST(Autopilot, FitsOutStocksOpensAndServesByTouchOnTheKeypadAndWithTheDrawersBanknotes) {
    struct Case {
        const char* name;
        Vellmora::ControllerType scheme;
        Vellmora::GivingChangeOption change;
    };
    // Touch with the register as it ships (the keypad); the desktop with a register that
    // opens its drawer of banknotes as well, where the bot counts the change out in notes.
    for (const Case& c : {Case{"touch, keypad", Vellmora::ControllerType::Mobile,
                               Vellmora::GivingChangeOption::Keyboard},
                          Case{"keys and mouse, banknotes", Vellmora::ControllerType::PC,
                               Vellmora::GivingChangeOption::Both}}) {
        SCOPED_TRACE(c.name);
        app::HeadlessGame game(options(nullptr, c.scheme));
        app::autopilot::Autopilot pilot(game);
        ASSERT_TRUE(pilot.enter().done());
        Vellmora::AdvancedGameManager::Instance->givingChangeOption = c.change;
        auto& tally = app::autopilot::EconomyTally::install(game.engine());
        app::autopilot::Bot bot(game, c.scheme == Vellmora::ControllerType::Mobile);
        DaySummary d;
        app::autopilot::PlanSettings morning;
        morning.closingHour = 16; // a few hours of serving are enough to tell
        app::autopilot::DayPlan plan(bot, morning);
        ASSERT_TRUE(plan.openUp(d));
        EXPECT_EQ(standing(game), kFitOut);
        EXPECT_GT(app::autopilot::unitsOnTheShelves(bot), 0) << describe(d);
        const int before = bot.sight.money().value_or(-1);
        const long long earned = tally.earned, spent = tally.spent;
        plan.serveUntilClosing(d);
        expectNoFailedStep(d);
        EXPECT_GE(tally.customersServed, 2) << describe(d);
        EXPECT_GE(tally.productsSold, tally.customersServed);
        EXPECT_GT(tally.earned, earned);
        EXPECT_EQ(bot.sight.money().value_or(-1),
                  before + (tally.earned - earned) - (tally.spent - spent))
            << describe(d);
    }
}

TEST(Autopilot, ClosesTheHouseNetworksFullScreenAdAsAPlayerDoesAndGoesOn) {
    for (const auto scheme : {Vellmora::ControllerType::PC, Vellmora::ControllerType::Mobile}) {
        SCOPED_TRACE(scheme == Vellmora::ControllerType::PC ? "keys and mouse" : "touch");
        app::HeadlessGameOptions o = options(nullptr, scheme);
        o.adFillRate.reset(); // the network as it ships
        app::HeadlessGame game(o);
        auto* net = game.engine().service<engine::HouseAdNetwork>();
        ASSERT_TRUE(net);
        AdWatch& ads = game.engine().addModule(std::make_unique<AdWatch>(*net));
        app::autopilot::Autopilot pilot(game);
        ASSERT_TRUE(pilot.enter().done());
        // Five minutes of play between ads, shortened so that they break into the morning.
        KelvaraGames::Managers::AdManager::Instance()->idleDuration = 20;
        app::autopilot::Bot bot(game, scheme == Vellmora::ControllerType::Mobile);
        DaySummary d;
        ASSERT_TRUE(app::autopilot::DayPlan(bot, {}).openUp(d));
        bot.closeAnyAd(); // one that began as the morning ended: the bot's next move
        expectNoFailedStep(d);
        EXPECT_EQ(standing(game), kFitOut) << describe(d);
        EXPECT_TRUE(Vellmora::AdvancedGameManager::Instance->isShopOpen) << describe(d);
        EXPECT_GE(ads.shown, 2) << "ads broke into the morning";
        EXPECT_EQ(bot.adsClosed, ads.shown) << "each closed by the bot";
        // Closed as soon as its close control showed (after 5 s), not left to run.
        EXPECT_LE(ads.longest, 60 * 8);
        EXPECT_FALSE(net->fullscreenShowing());
    }
}

TEST(Autopilot, HiresStaffFromTheToolPanelOnBothSchemes) {
    for (const auto scheme : {Vellmora::ControllerType::PC, Vellmora::ControllerType::Mobile}) {
        SCOPED_TRACE(scheme == Vellmora::ControllerType::PC ? "keys and mouse" : "touch");
        app::HeadlessGameOptions o = options(nullptr, scheme);
        o.start = app::StartAt::Gameplay;
        app::HeadlessGame game(o);
        game.runSeconds(2.5);
        app::autopilot::Bot bot(game, scheme == Vellmora::ControllerType::Mobile);
        for (const auto who : {app::autopilot::Staff::Cashier, app::autopilot::Staff::Cleaner}) {
            const auto hired = app::autopilot::hire(bot, who);
            // Hired; what the staff then do is another part of the game.
            EXPECT_TRUE(hired.done() || hired.verdict == Verdict::NotBuilt) << hired.detail;
        }
        EXPECT_EQ(game.store().getInt(Vellmora::Keys::CashierHired, 0), 1);
        EXPECT_EQ(game.store().getInt(Vellmora::Keys::CleanerHired, 0), 1);
        EXPECT_FALSE(game.find("Panel_MechanicSelection")) << "the tool panel is closed again";
        EXPECT_TRUE(app::autopilot::hire(bot, app::autopilot::Staff::Cashier).done())
            << "hired already";
    }
}

} // namespace
