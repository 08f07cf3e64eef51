#pragma once
// Runs a fuzz target on inputs made by a seeded random generator: input k of seed s is
// always the same bytes, so a failure found once is replayed by its two numbers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

using Target = std::function<std::string(const std::uint8_t*, std::size_t)>;

struct FuzzRun {
    double seconds = 5;     ///< how long to make inputs (at least one is run)
    std::uint64_t seed = 1; ///< the generator's seed
    std::size_t maxBytes = 4096;
    /// An input that takes longer than this counts as a hang.
    double budgetSeconds = 5;
};

struct FuzzReport {
    long inputs = 0;
    double slowestSeconds = 0;
    long slowestInput = -1;
    /// The first input that failed or overran its budget, and why; -1 when none.
    long failedInput = -1;
    std::string failure;
};

/// Input `index` of `seed`.
std::vector<std::uint8_t> makeInput(std::uint64_t seed, long index, std::size_t maxBytes);

/// Runs the target on input 0, 1, ... until the time is up or one fails.
FuzzReport fuzzFor(const Target& target, const FuzzRun& run);

/// One line for the terminal.
std::string describe(const std::string& name, const FuzzRun& run, const FuzzReport& report);

} // namespace fuzz
