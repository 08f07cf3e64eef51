/*
 * Sets up a headless game with a bot on top of it, plays the requested days and turns their
 * outcomes into an exit code. When a journal path is given, the bot's actions and the game's
 * watched writes go into the same journal. Summaries go to `out`, while a journal that cannot be
 * opened is reported on stderr and ends the run before any game is made.
 */
#include "app/autopilot/run_autopilot.h"

#include <chrono>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/file_journal.h"
#include "app/headless_game.h"

namespace app::autopilot {

namespace {

// Refused and not-built steps do not count as failures, but a day that did not end in sleep does,
// even when its steps all went well.
bool failedAStep(const DaySummary& d) {
    for (const StepNote& n : d.notes)
        if (n.outcome.verdict == Verdict::Failed) return true;
    return !d.slept;
}

} // namespace

int runAutopilot(const AutopilotRun& run, std::FILE* out) {
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<engine::PreferenceStore> store =
        run.store ? run.store : std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    // Declared before the game and the pilot so that both are destroyed first: the pilot gets a
    // raw pointer to it, and the game's store writes to it by reference.
    std::unique_ptr<FileJournal> journal;
    if (!run.journalPath.empty()) {
        std::string error;
        journal = FileJournal::open(run.journalPath, &error);
        if (!journal) {
            std::fprintf(stderr, "vellmora: cannot write the journal %s: %s\n",
                         run.journalPath.c_str(), error.c_str());
            return 1;
        }
        // From here `store` is the wrapper, so the game must be given this one for its writes to
        // be journaled.
        store = journaled(std::move(store), *journal);
    }

    HeadlessGameOptions o;
    o.store = store;
    o.seed = run.seed;
    o.scheme = run.scheme;
    o.adFillRate = run.adFillRate;
    HeadlessGame game(o);
    game.setFrameLimit(run.maxFrames);
    AutopilotOptions ao;
    ao.journal = journal.get();
    Autopilot pilot(game, ao);

    std::vector<DaySummary> days;
    bool cut = false;
    int code = 0;
    try {
        const Outcome in = pilot.enter();
        if (!in.done()) {
            std::fprintf(out, "vellmora: the game could not be started: %s\n", in.detail.c_str());
            return 1;
        }
        std::fprintf(out, "vellmora: the game plays itself for %d day%s (%s, %s; save %s)\n",
                     run.days, run.days == 1 ? "" : "s",
                     pilot.continued() ? "the saved game" : "a new game",
                     run.scheme == Vellmora::ControllerType::Mobile ? "touch" : "keys and mouse",
                     run.saveName.empty() ? "in memory, kept nowhere" : run.saveName.c_str());
        for (int i = 0; i < run.days; ++i) {
            // When the frame limit throws inside playDay(), nothing is pushed: the day cut short
            // is missing from the totals below.
            days.push_back(pilot.playDay());
            std::fputs(describe(days.back()).c_str(), out);
            // Flushed daily, so finished days are visible even if the process dies later.
            std::fflush(out);
            // Once set, the code stays 1; a later good day does not clear it.
            if (failedAStep(days.back())) code = 1;
        }
    } catch (const HeadlessGame::FrameLimitReached&) {
        cut = true;
    }

    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int sold = 0, served = 0;
    for (const DaySummary& d : days) {
        sold += d.productsSold;
        served += d.customersServed;
    }
    const std::string money = game.text("Text_Money"), xp = game.text("Text_Experience");
    // Game time counts 60 frames to the second: 7200 frames print as 120 s.
    std::fprintf(out,
                 "in all: money %s, experience %s, %d products sold, %d customers served, %zu "
                 "day%s played in %.1f s (%.0f s of game time)%s\n",
                 money.empty() ? "-" : money.c_str(), xp.empty() ? "-" : xp.c_str(), sold, served,
                 days.size(), days.size() == 1 ? "" : "s", real,
                 static_cast<double>(game.framesStepped()) / 60.0,
                 cut ? "; the run's length ended it mid-day" : "");
    for (const std::string& line : unbuiltParts(days))
        std::fprintf(out, "not played yet, the game has not built it: %s\n", line.c_str());
    return cut ? 0 : code;
}

} // namespace app::autopilot
