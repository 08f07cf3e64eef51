// The game playing itself through the player's input: a new game's first day from the
// main menu (rent and name the shop, buy a shelf, a register and goods, put the
// fittings down, open, wait for the evening, close and sleep), its summary, and the
// next start continuing where it left off; the morning once more by touch; hiring.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/steps.h"
#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "game/core/saved_keys.h"
#include "game/store/equipment.h"

using app::autopilot::DaySummary;
using app::autopilot::Verdict;

namespace {

constexpr const char* kShelf = "Small Shelf";
constexpr const char* kRegister = "Cash Register";
/// The rent, the shelf, the register and the cheapest box of goods (water).
constexpr int kFirstDaySpending = 350 + 100 + 150 + 24;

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
        ASSERT_EQ(d.bought.size(), 3u) << describe(d);
        EXPECT_EQ(d.bought[2], "Water Box");
        EXPECT_EQ(d.spent, kFirstDaySpending);
        EXPECT_EQ(d.money, d.moneyAtStart - kFirstDaySpending);
        EXPECT_EQ(save->getInt(Vellmora::Keys::Money, -1), d.money)
            << "the HUD shows what is saved";
        EXPECT_GE(d.clockHours, 23.5) << "a morning to the next";
        const std::string said = describe(d);
        EXPECT_NE(said.find("then slept till morning"), std::string::npos) << said;
        EXPECT_NE(said.find("bought: Small Shelf, Cash Register, Water Box"), std::string::npos)
            << said;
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

TEST(Autopilot, FitsOutAndOpensTheStoreByTouch) {
    app::HeadlessGame game(options(nullptr, Vellmora::ControllerType::Mobile));
    app::autopilot::Autopilot pilot(game);
    ASSERT_TRUE(pilot.enter().done());
    app::autopilot::Bot bot(game, true);
    DaySummary d;
    ASSERT_TRUE(app::autopilot::DayPlan(bot, {}).openUp(d));
    expectNoFailedStep(d);
    EXPECT_EQ(standing(game), kFitOut);
    EXPECT_EQ(game.text("Text_Money"), std::to_string(1000 - kFirstDaySpending));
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
