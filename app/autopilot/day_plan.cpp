#include "app/autopilot/day_plan.h"

#include "app/autopilot/steps.h"

namespace app::autopilot {

namespace {

/// `otherwise`, unless the town's customers are waiting for their part of the game.
Outcome unlessNoCustomers(const Bot& bot, Outcome otherwise) {
    return bot.unlessUnbuilt({"CivilianController::", "NPCManager::", "CityPointsManager::"},
                             std::move(otherwise));
}

} // namespace

bool DayPlan::note(DaySummary& day, const char* step, const Outcome& outcome) {
    if (outcome.done()) return true;
    day.notes.push_back({step, outcome});
    return false;
}

void DayPlan::play(DaySummary& day) {
    const double startSeconds = bot_.game.engine().clock().time();
    if (const auto shop = lookAtTheShop(bot_); shop && shop->rent)
        note(day, "rent the shop", rentTheShop(bot_, settings_.shopName));

    const auto shop = lookAtTheShop(bot_);
    const bool rented = shop && !shop->rent;
    if (rented) {
        Outcome catalogue = openTheCatalogue(bot_);
        if (note(day, "open the seller's catalogue", catalogue)) {
            const auto entries = readTheCatalogue(bot_);
            if (entries.empty())
                note(day, "buy fittings and products",
                     bot_.unlessUnbuilt({"InventoryManager::LoadAllObjects", "buildStore"},
                                        Outcome::failed("the catalogue is empty")));
            note(day, "close the catalogue", closeTheInventory(bot_));
        }
        note(day, "open the store", setStoreOpen(bot_, true));
    }

    serveUntilClosing(day);

    if (rented) note(day, "close the store", setStoreOpen(bot_, false));
    const double left =
        settings_.maxDaySeconds - (bot_.game.engine().clock().time() - startSeconds);
    if (left > 0 && bot_.waitUntilHour(settings_.closingHour, left)) {
        day.slept = note(day, "sleep", sleepTillMorning(bot_));
    } else {
        note(day, "sleep", Outcome::failed("the day's time ran out before the evening"));
    }
}

void DayPlan::serveUntilClosing(DaySummary& day) {
    bot_.waitUntilHour(settings_.closingHour, settings_.maxDaySeconds);
    if (day.customersServed == 0)
        note(day, "serve customers",
             unlessNoCustomers(bot_, Outcome::failed("no customer came to a register")));
}

} // namespace app::autopilot
