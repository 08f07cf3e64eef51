#pragma once
// A day in the shop, composed of the bot's behaviours: rent and name the shop if it is
// still for rent, fit it out and stock it from the seller, open it, serve customers
// until the town goes home, close it and sleep till morning. What the game refuses or
// has not built yet is noted and the day goes on without it.
#include <string>

#include "app/autopilot/bot.h"
#include "app/autopilot/day_summary.h"

namespace app::autopilot {

struct PlanSettings {
    std::string shopName = "Corner Market";
    /// The town goes home at eight: the store closes then and the bot goes to bed.
    double closingHour = 20.0;
    /// Game seconds a day may take before the bot gives up on it (the clock's whole
    /// day is 675).
    double maxDaySeconds = 800;
    /// A day that served this many customers has the cashier hired the next morning
    /// (and the same for the cleaner), so that the bot can serve and stock while the
    /// register works by itself.
    int busyDay = 15;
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

private:
    /// Notes an outcome that is not Done; returns whether it was.
    bool note(DaySummary& day, const char* step, const Outcome& outcome);
    /// Buys the shelf, register and goods the store lacks and puts the fittings down.
    void fitOut(DaySummary& day);
    /// Has the goods delivered and carries them to the shelf.
    void stock(DaySummary& day);
    void serveUntilClosing(DaySummary& day);

    Bot& bot_;
    PlanSettings settings_;
};

} // namespace app::autopilot
