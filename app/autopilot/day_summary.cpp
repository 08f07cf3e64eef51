/*
 * Turns day summaries into text for a person to read. One function reports a single day; the other
 * gathers, over many days, the distinct steps that met a part of the game not built yet. Figures
 * go through a printf-style helper, while names and notes are appended as strings and so escape
 * its length limit.
 */
#include "app/autopilot/day_summary.h"

#include <cstdio>

namespace app::autopilot {

namespace {

// Cuts the text at 511 characters. Arguments must match the format as in printf: long long for
// %lld, never a std::string.
std::string format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

const char* verdictWord(Verdict v) {
    switch (v) {
    case Verdict::Done:
        return "done";
    case Verdict::Refused:
        return "refused";
    case Verdict::NotBuilt:
        return "not built yet";
    case Verdict::Failed:
        return "failed";
    }
    return "";
}

} // namespace

std::string describe(const DaySummary& d) {
    // The signed change compares two money readings, so 120 in the morning and 90 at night prints
    // -30.
    std::string s = format("day %d: money %d (%+d: earned %lld, spent %lld), experience %d", d.day,
                           d.money, d.money - d.moneyAtStart, d.earned, d.spent, d.experience);
    s += format("; %d products sold to %d customers, %d left on the shelves", d.productsSold,
                d.customersServed, d.stockAtEnd);
    if (d.boxesAtEnd > 0) s += format("; %d boxes of goods waiting at night", d.boxesAtEnd);
    if (d.adsClosed > 0)
        s += format("; closed %d full-screen ad%s", d.adsClosed, d.adsClosed == 1 ? "" : "s");
    s += format("; %.0f s of game time (%.1f hours of the clock) in %.1f s%s\n", d.gameSeconds,
                d.clockHours, d.realSeconds,
                d.slept ? ", then slept till morning" : ", and the day ran out before bed");
    const auto list = [&](const char* what, const std::vector<std::string>& names) {
        if (names.empty()) return;
        s += std::string("  ") + what + ": ";
        for (std::size_t i = 0; i < names.size(); ++i)
            s += (i ? ", " : "") + names[i];
        s += "\n";
    };
    list("bought", d.bought);
    list("put down in the store", d.placed);
    for (const StepNote& n : d.notes)
        s += "  could not " + n.step + ": " + verdictWord(n.outcome.verdict) +
             (n.outcome.detail.empty() ? "" : " (" + n.outcome.detail + ")") + "\n";
    return s;
}

std::vector<std::string> unbuiltParts(const std::vector<DaySummary>& days) {
    std::vector<std::string> out;
    for (const DaySummary& d : days)
        for (const StepNote& n : d.notes) {
            if (n.outcome.verdict != Verdict::NotBuilt) continue;
            // Step and detail together are the key: one step held up by two different parts gives
            // two lines, a repeat on a later day none.
            const std::string line = n.step + ": " + n.outcome.detail;
            bool seen = false;
            for (const std::string& o : out)
                seen = seen || o == line;
            if (!seen) out.push_back(line);
        }
    return out;
}

} // namespace app::autopilot
