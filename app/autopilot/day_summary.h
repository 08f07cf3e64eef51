#pragma once
// What one played day came to, as the bot saw it: money, experience, products sold,
// customers served, the game and real time it took, and what it could not do (with
// the game's reason: a refusal, or a part that is not built yet).
#include <string>
#include <vector>

#include "app/autopilot/outcome.h"

namespace app::autopilot {

struct StepNote {
    std::string step; ///< what the bot tried ("rent the shop")
    Outcome outcome;
};

struct DaySummary {
    int day = 0; ///< the day counter the day began on
    int moneyAtStart = 0, money = 0;
    int experienceAtStart = 0, experience = 0;
    long long earned = 0, spent = 0; ///< what the game announced during the day
    int productsSold = 0;
    int customersServed = 0;
    int boxesAtEnd = 0;              ///< boxes of goods lying about at night, not yet emptied
    int stockAtEnd = 0;              ///< products standing on the shelves at night
    int adsClosed = 0;               ///< full-screen ads that broke in and were closed
    double gameSeconds = 0;          ///< game time the day took
    double clockHours = 0;           ///< hours the HUD's clock moved on, a night's sleep included
    double realSeconds = 0;          ///< wall-clock time it took to play
    bool slept = false;              ///< ended in bed (else the day's time ran out)
    std::vector<std::string> bought; ///< catalogue items bought, in order
    std::vector<std::string> placed; ///< fittings put down in the store, in order
    std::vector<StepNote> notes;     ///< what could not be done, in order
};

/// A few lines for the terminal.
std::string describe(const DaySummary& day);
/// One line per distinct thing that waits for a part of the game not built yet, over
/// all days (the names the game's record gave).
std::vector<std::string> unbuiltParts(const std::vector<DaySummary>& days);

} // namespace app::autopilot
