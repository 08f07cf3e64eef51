#include "app/autopilot/day_plan.h"

#include <algorithm>

namespace app::autopilot {

namespace {

constexpr std::string_view kRegister = "Cash Register";
constexpr std::string_view kShelf = "Shelf";
constexpr std::string_view kBox = " Box";
/// Checks for a customer at the register this often while nothing else is to be done
/// (frames).
constexpr int kLookEvery = 15;
/// Longest the bot waits at closing time for the last customers to leave (game s).
constexpr double kLastCustomersOut = 40;
/// A restock that came to nothing (no money, nothing fits) waits this long (game s).
constexpr double kRestockRest = 60;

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

/// "Milk Box" holds milk.
std::string productIn(const std::string& box) {
    return box.ends_with(kBox) ? box.substr(0, box.size() - kBox.size()) : box;
}

double now(Bot& bot) {
    return bot.game.engine().clock().time();
}

} // namespace

bool DayPlan::note(DaySummary& day, const char* step, const Outcome& outcome) {
    if (outcome.done()) return true;
    const bool noted = std::any_of(day.notes.begin(), day.notes.end(),
                                   [&](const StepNote& n) { return n.step == step; });
    if (!noted) day.notes.push_back({step, outcome});
    return false;
}

void DayPlan::play(DaySummary& day, const DaySummary* yesterday) {
    const double startSeconds = now(bot_);
    const bool rented = openUp(day, yesterday);
    if (rented) serveUntilClosing(day);

    if (rented) {
        // Shut first, once the last customers are out: the sign on its leaf then faces
        // the pavement, where it is flipped.
        // Whoever still queues is served.
        const double until = now(bot_) + kLastCustomersOut;
        while (customersInTheStore(bot_) && now(bot_) < until) {
            if (!cashierAtWork_ && customerAtTheRegister(bot_))
                note(day, "serve a customer", serveTheCustomer(bot_));
            else
                bot_.game.step(kLookEvery);
        }
        Outcome shut, sign = Outcome::failed("not tried");
        for (int i = 0; i < 2 && !sign.done(); ++i) {
            shut = setStoreDoor(bot_, false);
            sign = setStoreOpen(bot_, false);
        }
        note(day, "shut the store's door", storeDoorOpen(bot_) ? shut : Outcome::ok());
        note(day, "close the store", sign);
    }
    day.boxesAtEnd = static_cast<int>(boxesLyingAbout(bot_).size());
    day.stockAtEnd = unitsOnTheShelves(bot_);
    const double left = settings_.maxDaySeconds - (now(bot_) - startSeconds);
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
    restock(day, true);
    if (yesterday && yesterday->customersServed >= settings_.busyDay) {
        note(day, "hire a cashier", hire(bot_, Staff::Cashier));
        note(day, "hire a cleaner", hire(bot_, Staff::Cleaner));
    }
    cashierAtWork_ = isHired(bot_, Staff::Cashier);
    // The door first, then the sign on its leaf from inside; when the sign cannot be
    // reached so, the door is shut, the sign flipped from the pavement and the door
    // opened again.
    Outcome door, sign;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) setStoreDoor(bot_, false);
        if (i == 0) door = openTheStoreDoor(bot_);
        sign = setStoreOpen(bot_, true);
        if (i > 0) door = openTheStoreDoor(bot_);
        if (door.done() && sign.done() && storeDoorOpen(bot_)) break;
    }
    note(day, "open the store's door",
         storeDoorOpen(bot_) ? Outcome::ok()
         : door.done()       ? Outcome::failed("the door shut again")
                             : door);
    note(day, "open the store", sign);
    return true;
}

void DayPlan::fitOut(DaySummary& day) {
    // What the store lacks: a shelf and a register on the floor (or waiting in storage),
    // and goods while no box is waiting to be emptied.
    const std::vector<std::string> standing = fittingsInTheStore(bot_);
    const std::vector<CatalogueEntry> stored = readTheStorage(bot_);
    const bool needShelf = !any(standing, kShelf) && !anyEntry(stored, kShelf);
    const bool needRegister = !any(standing, kRegister) && !anyEntry(stored, kRegister);
    // Goods on the same visit while a shelf is still to be put up (restocking buys them
    // once it stands).
    const bool needGoods = needShelf && boxesLyingAbout(bot_).empty() && !anyEntry(stored, kBox);
    if (needShelf || needRegister) visitTheSeller(day, needShelf, needRegister, needGoods);

    // Everything that waits in storage goes onto the floor.
    for (const CatalogueEntry& e : readTheStorage(bot_))
        if (!contains(e.name, kBox) && note(day, "place a fitting", placeFromStorage(bot_, e.name)))
            day.placed.push_back(e.name);
}

void DayPlan::visitTheSeller(DaySummary& day, bool shelf, bool reg, bool goods) {
    if (!note(day, "open the seller's catalogue", openTheCatalogue(bot_))) return;
    const std::vector<CatalogueEntry> entries = readTheCatalogue(bot_);
    const int xp = bot_.sight.experience().value_or(0);
    int money = bot_.sight.money().value_or(0);
    const auto buyThe = [&](const char* step, const CatalogueEntry* e) {
        if (!e) {
            note(day, step, Outcome::failed("the catalogue has none"));
            return;
        }
        if (note(day, step, buy(bot_, e->name))) {
            day.bought.push_back(e->name);
            money -= e->price;
        }
    };
    if (shelf) buyThe("buy a shelf", cheapest(entries, kShelf, xp));
    if (reg) buyThe("buy a register", cheapest(entries, kRegister, xp));
    if (goods) {
        // The dearest box the experience and the money allow whose goods the shelves
        // have room for: dearer goods earn more for each slot they take.
        const CatalogueEntry* best = nullptr;
        const bool shelfStands = any(fittingsInTheStore(bot_), kShelf);
        for (const CatalogueEntry& e : entries) {
            if (!e.name.ends_with(kBox) || e.experience > xp || e.price > money) continue;
            if (shelfStands && !roomOnTheShelves(bot_, productIn(e.name))) continue;
            if (!best || e.price > best->price) best = &e;
        }
        if (best)
            buyThe("buy a box of goods", best);
        else
            note(day, "buy a box of goods", Outcome::refused("no box the money allows fits"));
    }
    note(day, "close the catalogue", closeTheInventory(bot_));
}

bool DayPlan::carryABox(DaySummary& day) {
    for (const std::string& box : boxesLyingAbout(bot_)) {
        const std::string product = productIn(box);
        const int room = freeSlotsFor(bot_, product);
        const int left = numberAfter(bot_.sight.text(box), "").value_or(settings_.worthACarry);
        if (room <= 0 || room < std::min(left, settings_.worthACarry)) continue;
        const Outcome picked = pickUpBox(bot_, box);
        if (!note(day, "stock a shelf", picked)) {
            // Prices are set on a stocked shelf's tag.
            note(day, "set prices",
                 Outcome{picked.verdict, "waits for stocking: " + picked.detail});
            return false;
        }
        if (!note(day, "stock a shelf", stockShelves(bot_, box, product))) return false;
        if (!priced_.contains(product) && note(day, "set prices", setPrices(bot_, {product})))
            priced_.insert(product);
        return true;
    }
    return false;
}

bool DayPlan::restockDue() {
    if (now(bot_) < restockAfter_) return false;
    for (const std::string& box : boxesLyingAbout(bot_)) {
        const int room = freeSlotsFor(bot_, productIn(box));
        const int left = numberAfter(bot_.sight.text(box), "").value_or(settings_.worthACarry);
        if (room > 0 && room >= std::min(left, settings_.worthACarry)) return true;
    }
    return freeSlotsFor(bot_, {}) >= settings_.restockAt;
}

void DayPlan::restock(DaySummary& day, bool lookInStorage) {
    if (lookInStorage)
        for (const CatalogueEntry& e : readTheStorage(bot_))
            if (contains(e.name, kBox)) note(day, "take out a box", takeOutOfStorage(bot_, e.name));
    if (carryABox(day)) return;
    // Nothing lying about fits the shelves: a new box, when they have room enough. A box
    // whose goods would fit but that could not be carried is tried again later rather
    // than bought once more.
    restockAfter_ = now(bot_) + kRestockRest;
    if (freeSlotsFor(bot_, {}) < settings_.restockAt || !any(fittingsInTheStore(bot_), kShelf))
        return;
    for (const std::string& box : boxesLyingAbout(bot_))
        if (freeSlotsFor(bot_, productIn(box)) > 0) return;
    const std::size_t before = day.bought.size();
    visitTheSeller(day, false, false, true);
    if (day.bought.size() > before) {
        note(day, "take out a box", takeOutOfStorage(bot_, day.bought.back()));
        if (carryABox(day)) restockAfter_ = 0;
    }
}

void DayPlan::serveUntilClosing(DaySummary& day) {
    const double start = now(bot_);
    bool behind = false;
    while (now(bot_) - start < settings_.maxDaySeconds) {
        if (const auto h = bot_.sight.hour(); h && *h >= settings_.closingHour) break;
        bot_.closeAnyAd();
        if (!cashierAtWork_ && customerAtTheRegister(bot_)) {
            Sale sale;
            if (!note(day, "serve a customer", serveTheCustomer(bot_, &sale))) {
                // Nothing more to be done for this one now: look again in a while.
                bot_.wait(2);
            }
            behind = true;
            continue;
        }
        if (restockDue()) {
            restock(day, false);
            behind = false;
            continue;
        }
        if (!cashierAtWork_ && !behind) {
            behind = note(day, "stand at the register", standAtTheRegister(bot_));
            if (!behind) bot_.wait(5);
            continue;
        }
        bot_.game.step(kLookEvery);
    }
}

} // namespace app::autopilot
