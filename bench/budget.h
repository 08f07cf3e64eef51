#pragma once
// Budgets of the benchmarks. A benchmark states each figure it promises next to its
// limit; the runner (bench/main.cpp) prints "ok" or "MISSED" beside every figure,
// judges each budget on the best of the repetitions it ran (so that a noisy moment on
// a shared machine does not decide it) and exits non-zero when one is missed.
//
// The figures travel as counters of the run: "<figure>" holds the value and
// "<figure>.max" (or ".min") the limit, so they also appear in JSON output.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// Which way a figure must stay from its limit.
enum class Better { Lower, Higher };

/// Records `value` of `figure` (its name ends with its unit, e.g. "prepare_ms")
/// against `limit`.
void budget(benchmark::State& state, const std::string& figure, double value, double limit,
            Better better = Better::Lower);

/// Records `value` of `figure` beside a limit it is compared with but not judged on (a
/// figure that the budget's judged one leaves out, shown so nobody has to guess it):
/// the runner prints "within" or "over" and the exit code does not depend on it.
void compare(benchmark::State& state, const std::string& figure, double value, double limit);

enum class TimeUnit { ns, us, ms };
/// The benchmark's own time per iteration (wall clock) must stay within `limit`.
void timeBudget(benchmark::State& state, double limit, TimeUnit unit);

/// A benchmark that needs a display is registered only when one exists; without one
/// the runner names it and says how to run it instead of counting an error.
struct DisplayBenchmark {
    std::string name;
    std::string howToRun;
    std::function<void()> registerIt;
};
/// Call from a static initialiser; returns true so it can initialise a constant.
bool addDisplayBenchmark(DisplayBenchmark b);
const std::vector<DisplayBenchmark>& displayBenchmarks();

/// Ends a display benchmark that found no usable display after all (a DISPLAY nobody
/// answers at): the runner names it as not run, with `howToRun`, and counts no error.
void notRunWithoutDisplay(benchmark::State& state, const std::string& why,
                          const std::string& howToRun);
/// What notRunWithoutDisplay's message starts with.
inline constexpr const char* kNotRun = "not run: ";

/// Percentile `p` (0..1) of `values` (nearest rank; the vector is sorted in place).
double percentile(std::vector<double>& values, double p);

} // namespace bench
