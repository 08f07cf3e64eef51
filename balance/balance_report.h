#pragma once
// The balance report: the economy of days the game played by itself, one row a day
// (money at night, money earned and spent, products sold, customers served, boxes of
// goods waiting), written as a CSV file and drawn as a PNG chart, and read for where
// the catalogue's economy fails: a first shop must pay its way back within a few game
// days, and money must not run away without limit.
#include <string>
#include <vector>

#include "app/autopilot/day_summary.h"
#include "content/store/paint.h"

namespace balance {

struct DayRow {
    int day = 0;
    int money = 0; ///< at night
    long long earned = 0, spent = 0;
    int sold = 0;
    int customers = 0;
    int boxes = 0;
    int stock = 0; ///< products on the shelves at night
};

DayRow rowOf(const app::autopilot::DaySummary& day);

struct EconomyRules {
    int startingMoney = 1000;
    /// Days within which money must be back at the starting money.
    int paybackDays = 5;
    /// Money above this many times the starting money has run away.
    int runawayFactor = 100;
};

/// Where the economy of these days fails; empty when it holds. A run too short to tell
/// says so.
std::vector<std::string> economyFailures(const std::vector<DayRow>& days,
                                         const EconomyRules& rules = {});

/// What the days came to, a line each: the day the first shop paid back (or that it has
/// not), the money made a day, the customers and products a day.
std::vector<std::string> findings(const std::vector<DayRow>& days, const EconomyRules& rules = {});

/// The rows as CSV, a header line first.
std::string csv(const std::vector<DayRow>& days);

/// The chart: four panels one above the other (money, products sold, products on the
/// shelves at night, customers), a line over the days in each, the starting money marked in the
/// first, each panel titled with its lowest and highest value.
Vellmora::content::paint::Canvas paintChart(const std::vector<DayRow>& days, int startingMoney,
                                            int width, int height);
/// The chart written as a PNG. False when the file cannot be written.
bool writeChart(const std::vector<DayRow>& days, int startingMoney, const std::string& path,
                int width = 960, int height = 720);

} // namespace balance
