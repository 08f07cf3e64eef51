#pragma once
// The crash harness: plays the game by itself (the autopilot, continuing one save from
// run to run) and kills it with SIGKILL at random moments; after each kill it opens the
// save and checks what must hold however the game died:
//
//   - the save opens, and is neither damaged nor moved aside;
//   - money, experience and the day hold what the game had saved when it died (the
//     value of its last save that returned, or of one still under way);
//   - money equals what the bot's finished actions earned and spent, from the start
//     (the harness keeps this ledger from the bot's journal), give or take the one
//     action under way when the game died;
//   - every fitting bought is in storage or in the layout, never both and never neither;
//     no placed fitting is lost or doubled.
//
// Goods (on shelves, in boxes and sold against bought) are not checked yet.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crash {

struct CrashRun {
    std::string game;   ///< the game executable
    std::string folder; ///< where the save and the journal live (made when missing)
    int kills = 24;
    std::uint64_t seed = 1;
    /// Each run is killed after a random time between these (real seconds): counted from
    /// its start, from its first save, or (a tenth of it) from its first action, by
    /// turns.
    double minSeconds = 0.3, maxSeconds = 10;
    /// A new game's money.
    int startingMoney = 1000;
    /// Called after each kill with its number and what it found (tests and the command
    /// print as they go).
    std::function<void(int, const std::string&)> progress;
};

struct CrashFigures {
    int kills = 0;
    int opened = 0;        ///< saves that opened after a kill
    int actionsDone = 0;   ///< the bot's actions that finished before a kill
    int cutMidAction = 0;  ///< kills with an action under way
    int keptMidAction = 0; ///< of those, the save held the action
    int savesReturned = 0; ///< the game's saves that returned before a kill
    int finalMoney = 0;
    std::vector<std::string> owned; ///< "item: n" for what was bought, at the end
    std::vector<std::string> failures;
};

CrashFigures runCrashes(const CrashRun& run);

/// A few lines for the terminal.
std::string describe(const CrashFigures& figures);

} // namespace crash
