#include "app/autopilot/day_plan.h"

#include <algorithm>

#include "app/autopilot/steps.h"

namespace app::autopilot {

namespace {

constexpr std::string_view kRegister = "Cash Register";
constexpr std::string_view kShelf = "Shelf";
constexpr std::string_view kBox = " Box";

/// `otherwise`, unless the town's customers are waiting for their part of the game.
Outcome unlessNoCustomers(const Bot& bot, Outcome otherwise) {
    return bot.unlessUnbuilt({"CivilianController::", "NPCManager::", "CityPointsManager::"},
                             std::move(otherwise));
}

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

bool any(const std::vector<std::string>& names, std::string_view part) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return contains(n, part); });
}

bool anyEntry(const std::vector<CatalogueEntry>& entries, std::string_view part) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const CatalogueEntry& e) { return contains(e.name, part); });
}

/// The cheapest entry whose name has `part` that needs no more experience than `xp`.
const CatalogueEntry* cheapest(const std::vector<CatalogueEntry>& entries, std::string_view part,
                               int xp) {
    const CatalogueEntry* best = nullptr;
    for (const CatalogueEntry& e : entries)
        if (contains(e.name, part) && e.experience <= xp && (!best || e.price < best->price))
            best = &e;
    return best;
}

} // namespace

bool DayPlan::note(DaySummary& day, const char* step, const Outcome& outcome) {
    if (outcome.done()) return true;
    day.notes.push_back({step, outcome});
    return false;
}

void DayPlan::play(DaySummary& day, const DaySummary* yesterday) {
    const double startSeconds = bot_.game.engine().clock().time();
    const bool rented = openUp(day, yesterday);
    serveUntilClosing(day);

    if (rented) note(day, "close the store", setStoreOpen(bot_, false));
    day.boxesAtEnd = static_cast<int>(boxesLyingAbout(bot_).size());
    const double left =
        settings_.maxDaySeconds - (bot_.game.engine().clock().time() - startSeconds);
    if (left > 0 && bot_.waitUntilHour(settings_.closingHour, left)) {
        day.slept = note(day, "sleep", sleepTillMorning(bot_));
    } else {
        note(day, "sleep", Outcome::failed("the day's time ran out before the evening"));
    }
}

bool DayPlan::openUp(DaySummary& day, const DaySummary* yesterday) {
    if (const auto shop = lookAtTheShop(bot_); shop && shop->rent)
        note(day, "rent the shop", rentTheShop(bot_, settings_.shopName));
    const auto shop = lookAtTheShop(bot_);
    if (!shop || shop->rent) return false;
    fitOut(day);
    stock(day);
    if (yesterday && yesterday->customersServed >= settings_.busyDay) {
        note(day, "hire a cashier", hire(bot_, Staff::Cashier));
        note(day, "hire a cleaner", hire(bot_, Staff::Cleaner));
    }
    note(day, "open the store", setStoreOpen(bot_, true));
    return true;
}

void DayPlan::fitOut(DaySummary& day) {
    // What the store lacks: a shelf and a register on the floor (or waiting in storage),
    // and goods while no box is waiting to be emptied.
    const std::vector<std::string> standing = fittingsInTheStore(bot_);
    const std::vector<CatalogueEntry> stored = readTheStorage(bot_);
    const bool needShelf = !any(standing, kShelf) && !anyEntry(stored, kShelf);
    const bool needRegister = !any(standing, kRegister) && !anyEntry(stored, kRegister);
    // Goods while a shelf has room for them (or is still to be put up) and no box of them
    // is waiting.
    const bool needGoods = boxesLyingAbout(bot_).empty() && !anyEntry(stored, kBox) &&
                           (roomOnTheShelves(bot_) || !any(standing, kShelf));

    if (needShelf || needRegister || needGoods) {
        if (note(day, "open the seller's catalogue", openTheCatalogue(bot_))) {
            const std::vector<CatalogueEntry> entries = readTheCatalogue(bot_);
            const int xp = bot_.sight.experience().value_or(0);
            const auto buyThe = [&](const char* step, std::string_view part) {
                const CatalogueEntry* e = cheapest(entries, part, xp);
                if (!e) {
                    note(day, step, Outcome::failed("the catalogue has none"));
                    return;
                }
                if (note(day, step, buy(bot_, e->name))) day.bought.push_back(e->name);
            };
            if (needShelf) buyThe("buy a shelf", kShelf);
            if (needRegister) buyThe("buy a register", kRegister);
            if (needGoods) buyThe("buy a box of goods", kBox);
            note(day, "close the catalogue", closeTheInventory(bot_));
        }
    }

    // Everything that waits in storage goes onto the floor.
    for (const CatalogueEntry& e : readTheStorage(bot_))
        if (!contains(e.name, kBox) && note(day, "place a fitting", placeFromStorage(bot_, e.name)))
            day.placed.push_back(e.name);
}

void DayPlan::stock(DaySummary& day) {
    for (const CatalogueEntry& e : readTheStorage(bot_))
        if (contains(e.name, kBox)) note(day, "take out a box", takeOutOfStorage(bot_, e.name));
    const std::vector<std::string> boxes = boxesLyingAbout(bot_);
    if (boxes.empty()) return;
    const std::string& box = boxes.front();
    // "Milk Box" holds milk.
    const std::string product = box.ends_with(kBox) ? box.substr(0, box.size() - kBox.size()) : box;
    if (!roomOnTheShelves(bot_, product)) return; // full: it waits for sales
    const Outcome picked = pickUpBox(bot_, box);
    if (!note(day, "stock a shelf", picked)) {
        // Prices are set on a stocked shelf's tag.
        note(day, "set prices", Outcome{picked.verdict, "waits for stocking: " + picked.detail});
        return;
    }
    note(day, "stock a shelf", stockShelves(bot_, box, product));
    note(day, "set prices", setPrices(bot_));
}

void DayPlan::serveUntilClosing(DaySummary& day) {
    bot_.waitUntilHour(settings_.closingHour, settings_.maxDaySeconds);
    // The townspeople shop now; the bot's own turn at the register (scanning, the
    // change on the keypad) is the part of it still to be written, and says so.
    if (day.customersServed == 0)
        note(day, "serve customers",
             unlessNoCustomers(bot_, Outcome::notBuilt("the bot's serving at the register")));
}

} // namespace app::autopilot
