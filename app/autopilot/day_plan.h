#pragma once
// A day in the shop, composed of the bot's behaviours: rent and name the shop if it is
// still for rent, fit it out and stock it from the seller, open it, serve customers at
// the register and restock the shelves between them until the town goes home, close it
// and sleep till morning. What the game refuses or has not built yet is noted and the
// day goes on without it.
#include <set>
#include <string>
#include <vector>

#include "app/autopilot/bot.h"
#include "app/autopilot/day_summary.h"
#include "app/autopilot/steps.h"

namespace app::autopilot {

struct PlanSettings {
    std::string shopName = "Corner Market";
    /// The town goes home at eight: the store closes then and the bot goes to bed.
    double closingHour = 20.0;
    /// Game seconds a day may take before the bot gives up on it (the clock's whole
    /// day is 675).
    double maxDaySeconds = 800;
    /// A day that served this many customers has the cashier hired the next morning
    /// (and the same for the cleaner), so that the register works by itself while the
    /// bot restocks.
    int busyDay = 15;
    /// A box is carried to the shelves once they have this many free slots for its
    /// goods (or room for all that is left in it).
    int worthACarry = 4;
    /// A new box is bought once the shelves have this many free slots and no box
    /// waits to fill them.
    int restockAt = 6;
};

class DayPlan {
public:
    DayPlan(Bot& bot, PlanSettings settings) : bot_(bot), settings_(std::move(settings)) {}

    /// Plays from now (a morning) to the next morning; fills in the notes and whether
    /// the bot slept (the caller fills in the figures).
    /// `yesterday`, when there was one, decides whether to hire.
    void play(DaySummary& day, const DaySummary* yesterday = nullptr);
    /// The morning's part of it: rents the shop if it is still for rent, fits it out,
    /// stocks it, hires after a busy day and opens it; whether the shop is rented.
    bool openUp(DaySummary& day, const DaySummary* yesterday = nullptr);
    /// The open store's part of it: serves each customer who comes to the register
    /// (unless a cashier does) and restocks between them, until closing time.
    void serveUntilClosing(DaySummary& day);

private:
    /// Notes an outcome that is not Done; returns whether it was. A step noted once
    /// today is not noted again (serving and restocking repeat all day).
    bool note(DaySummary& day, const char* step, const Outcome& outcome);
    /// Buys the shelf and register the store lacks and puts the fittings down.
    void fitOut(DaySummary& day);
    /// At the seller's: buys what is asked for and the box of goods the shelves want.
    void visitTheSeller(DaySummary& day, bool shelf, bool reg, bool goods);
    /// Keeps the shelves filled: boxes waiting in storage are called out, a box lying
    /// about is carried to the shelves while they have room for its goods, and when
    /// none is left and the shelves run low a new one is bought. Prices every kind
    /// newly on the shelves.
    void restock(DaySummary& day, bool lookInStorage);
    /// Whether restocking would do anything now.
    bool restockDue();
    /// Carries a box lying about to the shelves; whether one was carried.
    bool carryABox(DaySummary& day);

    Bot& bot_;
    PlanSettings settings_;
    std::set<std::string> priced_;
    bool cashierAtWork_ = false;
    /// Game time before which a restock that came to nothing is not tried again.
    double restockAfter_ = 0;
};

} // namespace app::autopilot
