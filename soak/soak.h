#pragma once
// The soak: the game plays itself for days in one process (a week by default) while
// the soak watches what a long session does to it: the live heap after each day must
// stay flat after the first, no frame's simulation may take longer than its budget
// (this thread's processor time, so a busy machine does not count), and every day must
// end in bed. Run under the sanitizers, the process's own exit then reports any leak.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_enums.h"

namespace soak {

struct SoakRun {
    int days = 7;
    /// When above 0, a short soak: the morning's work and then this many game hours,
    /// with the heap measured every hour, in place of whole days.
    double hours = 0;
    std::uint64_t seed = 1;
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    double frameBudgetSeconds = 0.050;
    /// Whether a frame over the budget fails the soak (the command); a test on a shared
    /// machine only reports it, as timing belongs to benchmarks.
    bool enforceFrameBudget = true;
    /// How much the live heap may grow from the first measurement after the first day
    /// (or hour) to the last.
    double heapSlackBytes = 8.0 * 1024 * 1024;
    /// Called with each day's or hour's line as it is measured.
    std::function<void(const std::string&)> progress;
};

struct SoakFigures {
    int periods = 0;               ///< days (or hours) played
    std::vector<double> heapBytes; ///< live heap after each
    double slowestFrameSeconds = 0;
    int slowestFramePeriod = -1;         ///< the day (or hour) it came in
    std::vector<std::string> notChecked; ///< what the game has not built yet to watch
    std::vector<std::string> failures;
};

SoakFigures runSoak(const SoakRun& run);

/// Bytes the program has allocated and not freed.
double liveHeapBytes();

/// A few lines for the terminal.
std::string describe(const SoakRun& run, const SoakFigures& figures);

} // namespace soak
