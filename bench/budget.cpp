/*
 * Turns promised figures into benchmark counters, with the limit stored under the figure's name
 * plus a suffix that tells how it is to be read. It also keeps the program-wide list of benchmarks
 * that need a display, which static initialisers fill and displayBenchmarks hands out. The
 * percentile helper stands apart and touches no shared state.
 */
#include "budget.h"

#include <algorithm>
#include <cmath>

namespace bench {

void budget(benchmark::State& state, const std::string& figure, double value, double limit,
            Better better) {
    state.counters[figure] = value;
    state.counters[figure + (better == Better::Lower ? ".max" : ".min")] = limit;
}

void compare(benchmark::State& state, const std::string& figure, double value, double limit) {
    state.counters[figure] = value;
    state.counters[figure + ".cmp"] = limit;
}

void timeBudget(benchmark::State& state, double limit, TimeUnit unit) {
    const char* name = unit == TimeUnit::ns   ? "time_ns.max"
                       : unit == TimeUnit::us ? "time_us.max"
                                              : "time_ms.max";
    state.counters[name] = limit;
}

namespace {
std::vector<DisplayBenchmark>& displayList() {
    // A function-local static is built on first use, so initialisers in other source files can add
    // to it in any order.
    static std::vector<DisplayBenchmark> list;
    return list;
}
} // namespace

bool addDisplayBenchmark(DisplayBenchmark b) {
    displayList().push_back(std::move(b));
    return true;
}

const std::vector<DisplayBenchmark>& displayBenchmarks() {
    return displayList();
}

void notRunWithoutDisplay(benchmark::State& state, const std::string& why,
                          const std::string& howToRun) {
    state.SkipWithError((kNotRun + why + "; run " + howToRun).c_str());
}

double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For 10 values and p = 0.5 the rank is 5, so index 4 is returned. p = 0 gives rank 0, which
    // is raised to 1 and so yields the smallest value.
    const double rank = std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size()));
    const auto i = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return values[std::min(i, values.size() - 1)];
}

} // namespace bench
