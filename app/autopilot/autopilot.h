#pragma once
// The game playing itself: from the main menu (continuing a saved game, else a new
// one) it plays day after day through the player's input, each day by the day plan,
// and sums up each one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/day_plan.h"
#include "app/autopilot/day_summary.h"
#include "app/headless_game.h"

namespace app::autopilot {

class EconomyTally;
class Journal;

struct AutopilotOptions {
    PlanSettings plan;
    /// Records every action that changes the save (crash harness); may be null.
    Journal* journal = nullptr;
};

class Autopilot {
public:
    /// `game` runs the scheme the bot plays on; it may be at the main menu or in play.
    Autopilot(HeadlessGame& game, AutopilotOptions options = {});
    ~Autopilot();

    /// Into play (Continue or New Game); false with the reason when it cannot.
    Outcome enter();
    /// Whether `enter` continued a saved game.
    bool continued() const { return continued_; }
    /// Plays one day, morning to morning.
    DaySummary playDay();

private:
    HeadlessGame& game_;
    AutopilotOptions options_;
    std::unique_ptr<Bot> bot_;
    EconomyTally* tally_ = nullptr;
    bool continued_ = false;
    std::optional<DaySummary> yesterday_;
};

} // namespace app::autopilot
