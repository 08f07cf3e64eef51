/*
 * Builds pseudo-random inputs from a seed and an index, hands them to a target one by one, and
 * turns the outcome into a line of text. The running count in the report doubles as the index of
 * the next input, so a failed input's number and the seed, with the same maxBytes, are enough to
 * build it again.
 */
#include "fuzz/fuzz_run.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace fuzz {

std::vector<std::uint8_t> makeInput(std::uint64_t seed, long index, std::size_t maxBytes) {
    // Unsigned arithmetic wraps, so any seed will do; seed 0 leaves the index alone to start the
    // generator.
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index));
    // Mostly short inputs, now and then a long one.
    const std::size_t cap = rng() % 8 == 0 ? maxBytes : std::min<std::size_t>(maxBytes, 256);
    // The + 1 makes cap itself reachable: with maxBytes 4096 the length is 0 to 256, or 0 to 4096
    // for about one input in eight.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rng() % (cap + 1)));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

FuzzReport fuzzFor(const Target& target, const FuzzRun& run) {
    using Clock = std::chrono::steady_clock;
    FuzzReport r;
    const auto end = Clock::now() + std::chrono::duration<double>(run.seconds);
    // The deadline is checked after an input, so one runs even with no time left.
    do {
        const std::vector<std::uint8_t> input = makeInput(run.seed, r.inputs, run.maxBytes);
        const auto start = Clock::now();
        std::string failure = target(input.data(), input.size());
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        if (took > r.slowestSeconds) {
            r.slowestSeconds = took;
            r.slowestInput = r.inputs;
        }
        // A failure the target reports itself wins over the time budget.
        if (failure.empty() && took > run.budgetSeconds) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "took %.2f s, over its budget of %.2f s", took,
                          run.budgetSeconds);
            failure = buf;
        }
        if (!failure.empty()) {
            r.failedInput = r.inputs;
            r.failure = std::move(failure);
            ++r.inputs;
            break;
        }
        ++r.inputs;
    } while (Clock::now() < end);
    return r;
}

std::string describe(const std::string& name, const FuzzRun& run, const FuzzReport& r) {
    char buf[512];
    std::snprintf(
        buf, sizeof buf, "%s: %ld inputs of seed %llu, slowest %.3f s (input %ld; budget %.2f s)%s",
        name.c_str(), r.inputs, static_cast<unsigned long long>(run.seed), r.slowestSeconds,
        r.slowestInput, run.budgetSeconds, r.failedInput < 0 ? ", all held" : "");
    std::string s = buf;
    // Appended outside buf, since a failure text can be longer than the buffer.
    if (r.failedInput >= 0)
        s += "; input " + std::to_string(r.failedInput) + " FAILED: " + r.failure +
             " (replay: --seed " + std::to_string(run.seed) + " --input " +
             std::to_string(r.failedInput) + ")";
    return s;
}

} // namespace fuzz
