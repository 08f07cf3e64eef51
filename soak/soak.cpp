/*
 * Plays a headless game for a number of days or hours and judges it by heap growth, frame time and
 * whether each day ended in sleep. runSoak starts the game, then calls its measure step once after
 * each period, which records the figures, adds failures and reports progress. The heap is judged
 * after the last period, because that check compares measurements with each other. Problems are
 * gathered in SoakFigures instead of stopping the run, except a failed start, and describe turns
 * them into text.
 */
#include "soak/soak.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/steps.h"
#include "app/headless_game.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature, so both have
// to be asked.
#define VELLMORA_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLMORA_SOAK_ASAN 1
#endif
#endif
#if defined(VELLMORA_SOAK_ASAN)
// The sanitizer's allocator counts what is live; freed memory waiting in its
// quarantine does not count, as it does in the process's resident size.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

namespace {

// Output beyond 511 characters is cut, so texts of unknown length, such as the reason a day
// failed, are joined with + instead. Strings must be passed as c_str().
std::string format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

constexpr double kMegabyte = 1024.0 * 1024.0;

} // namespace

double liveHeapBytes() {
#if defined(VELLMORA_SOAK_ASAN)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    // glibc counts large blocks that it maps directly apart from its arenas; the sum covers both.
    return static_cast<double>(m.uordblks + m.hblkhd);
#endif
}

SoakFigures runSoak(const SoakRun& run) {
    SoakFigures f;
    app::HeadlessGameOptions o;
    o.seed = run.seed;
    o.scheme = run.scheme;
    app::HeadlessGame game(o);
    app::autopilot::Autopilot pilot(game);
    if (const auto in = pilot.enter(); !in.done()) {
        f.failures.push_back("the game could not be started: " + in.detail);
        return f;
    }
    const auto measure = [&](const std::string& what, bool ok, const std::string& why = {}) {
        f.heapBytes.push_back(liveHeapBytes());
        if (game.slowestFrameSeconds() > f.slowestFrameSeconds) {
            f.slowestFrameSeconds = game.slowestFrameSeconds();
            // Read before periods is incremented, so this is a zero-based index that matches the
            // entry just added to heapBytes.
            f.slowestFramePeriod = f.periods;
        }
        std::string line =
            format("%s: live heap %.1f MB, slowest frame %.1f ms", what.c_str(),
                   f.heapBytes.back() / kMegabyte, game.slowestFrameSeconds() * 1000.0);
        if (run.enforceFrameBudget && game.slowestFrameSeconds() > run.frameBudgetSeconds)
            f.failures.push_back(
                what + ": a frame took " + format("%.1f ms", game.slowestFrameSeconds() * 1000.0) +
                format(" (frame %lld)", static_cast<long long>(game.slowestFrameNumber())));
        if (!ok) f.failures.push_back(what + " did not end in bed:\n" + why);
        // Starts the slowest frame afresh, so each period answers for its own frames and one slow
        // frame is not reported again for later ones.
        game.resetSlowestFrame();
        ++f.periods;
        if (run.progress) run.progress(line);
    };
    // The loading frames build the town: the budget is for frames of play.
    game.resetSlowestFrame();
    if (run.hours > 0) {
        app::autopilot::Bot bot(game, run.scheme == Vellmora::ControllerType::Mobile);
        app::autopilot::DaySummary d;
        app::autopilot::DayPlan(bot, {}).openUp(d);
        double hour = bot.sight.hour().value_or(8);
        // Rounded to whole hours: 2.5 gives three measurements.
        for (int h = 0; h < static_cast<int>(run.hours + 0.5); ++h) {
            // The target advances from the starting hour, not from the time reached, so a wait
            // that ends late does not push back the later ones.
            hour += 1.0;
            bot.waitUntilHour(hour, 60);
            measure(format("hour %d (%s)", h + 1, bot.sight.text("Text_Time").c_str()), true);
        }
    } else {
        for (int day = 0; day < run.days; ++day) {
            const app::autopilot::DaySummary d = pilot.playDay();
            measure(format("day %d", d.day), d.slept, app::autopilot::describe(d));
        }
    }
    if (f.heapBytes.size() >= 2) {
        // The baseline is the second measurement, so growth during the first period is not held
        // against the game. With 100, 120, 126 and 130 MB the growth is 130 - 120 = 10 MB, over
        // the default slack of 8. Two measurements alone always give a growth of 0.
        const double first = f.heapBytes[1];
        const double highest = *std::max_element(f.heapBytes.begin() + 1, f.heapBytes.end());
        if (highest - first > run.heapSlackBytes)
            f.failures.push_back(format("the live heap grew by %.1f MB after the first %s",
                                        (highest - first) / kMegabyte,
                                        run.hours > 0 ? "hour" : "day"));
    }
    if (game.reachedStub("CivilianController::") || game.reachedStub("NPCManager::"))
        f.notChecked.push_back("customers stuck in one state (the town's customers are not "
                               "built yet)");
    return f;
}

std::string describe(const SoakRun& run, const SoakFigures& f) {
    std::string s = format("%d %s played; slowest frame %.1f ms (budget %.0f ms)", f.periods,
                           run.hours > 0 ? "game hours" : "game days",
                           f.slowestFrameSeconds * 1000.0, run.frameBudgetSeconds * 1000.0);
    // The first figure here is the very first measurement, not the baseline of the growth check,
    // so the two printed values may lie further apart than the slack in a soak that held.
    if (!f.heapBytes.empty())
        s += format("; live heap %.1f MB after the first, %.1f MB at the end",
                    f.heapBytes.front() / kMegabyte, f.heapBytes.back() / kMegabyte);
    s += "\n";
    for (const std::string& n : f.notChecked)
        s += "not checked yet: " + n + "\n";
    // Failures alone decide the verdict; entries in notChecked are printed but do not fail the
    // soak.
    if (f.failures.empty()) {
        s += "the soak held\n";
    } else {
        for (const std::string& b : f.failures)
            s += "FAILED: " + b + "\n";
    }
    return s;
}

} // namespace soak
