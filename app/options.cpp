/*
 * Turns the argument list into an Options value and derives from it how long a run lasts and
 * whether the game plays itself. parseOptions goes through the arguments once, left to right, and
 * stops at the first one it can't accept, leaving the reason in the result's error text. Checks
 * that involve several options come after that pass, so argument order doesn't affect them.
 * runFrames works on the finished options and relies on the ranges enforced here.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// std::from_chars skips no spaces, takes no plus sign and reports a value too large for T, so only
// a plain number filling the whole text passes. "12" gives 12, while "12k" stops at the k and
// fails the ptr == end test.
template <class T> bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan" as numbers; the finite and range tests turn them away. "1.5s"
    // fails because end stops at the s.
    return end == text.c_str() + text.size() && std::isfinite(out) && out > 0 &&
           out <= kMaxRunSeconds;
}

/// A finite number from `low` to `high`.
bool parseBounded(const std::string& text, double low, double high, double& out) {
    // For an empty text strtod returns 0 with end at the text's own end, so without this test it
    // would pass as 0 when low is 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out) && out >= low && out <= high;
}

} // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value, even if it starts with dashes, and moves
        // i past it so the loop doesn't read it as an option. a stays bound to the option itself,
        // so later messages can still name it.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so --help followed by an unknown option still ends in an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--days") {
            if (!value(v)) return r;
            int n = 0;
            if (!parseNumber(v, n) || n <= 0 || n > kMaxAutopilotDays) {
                r.error = "--days needs a whole number from 1 to " +
                          std::to_string(kMaxAutopilotDays) + ", not '" + v + "'";
                return r;
            }
            o.days = n;
            o.autopilot = true;
        } else if (a == "--journal") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--journal needs a file name";
                return r;
            }
            o.journalPath = v;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            std::int64_t n = 0;
            if (!parseNumber(v, n) || n <= 0 || n > kMaxRunFrames) {
                r.error = "--frames needs a positive whole number up to " +
                          std::to_string(kMaxRunFrames) + " (a year), not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!parseSeconds(v, s)) {
                r.error = "--seconds needs a positive number up to " +
                          std::to_string(static_cast<std::int64_t>(kMaxRunSeconds)) +
                          " (a year), not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // Parsed straight into the unsigned 64-bit field: "-1" and values past that range are
            // refused rather than wrapped.
            if (!parseNumber(v, o.seed)) {
                r.error = "--seed needs a whole number from 0 up, not '" + v + "'";
                return r;
            }
            // Tells an explicit --seed 0 from the default, which is also 0.
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshotPath = v;
        } else if (a == "--size") {
            if (!value(v)) return r;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // For 1280x720 the x is at index 4, so the halves are "1280" and "720". A missing half
            // is an empty text, which parseNumber refuses, and in 640x480x2 the second half
            // "480x2" fails at its x.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < 320 || h < 240 || w > 8192 || h > 8192) {
                r.error =
                    "--size needs WIDTHxHEIGHT between 320x240 and 8192x8192, not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--ad-fill-rate" || a == "--ad-load-delay") {
            if (!value(v)) return r;
            const bool fill = a == "--ad-fill-rate";
            double x = 0;
            // The two options share this branch and differ in the upper limit: 1.5 is refused as a
            // fill rate but accepted as a delay.
            if (!parseBounded(v, 0, fill ? 1 : 600, x)) {
                r.error = a +
                          (fill ? " needs a share from 0 to 1" : " needs seconds from 0 to 600") +
                          ", not '" + v + "'";
                return r;
            }
            (fill ? o.adFillRate : o.adLoadDelay) = static_cast<float>(x);
        } else if (a == "--ad-fail-loads") {
            if (!value(v)) return r;
            int n = 0;
            if (!parseNumber(v, n) || n < 0 || n > 1000) {
                r.error = "--ad-fail-loads needs a whole number from 0 to 1000, not '" + v + "'";
                return r;
            }
            o.adFailLoads = n;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // These tests need the whole command line. When several apply, the last one's message is
    // reported.
    if (o.frames && o.seconds) r.error = "give --frames or --seconds, not both";
    if (o.autopilot && !o.screenshotPath.empty())
        r.error = "--screenshot and --autopilot do not go together";
    // --headless --journal run.log passes, because a headless run without a length plays itself;
    // adding --frames 60 makes it fail.
    if (!o.journalPath.empty() && !playsItself(o))
        r.error = "--journal records the self-playing game: give it with --autopilot";
    return r;
}

bool playsItself(const Options& o) {
    // --autopilot wins even when a length is given; a screenshot request keeps a plain headless
    // run from playing itself.
    return o.autopilot || (o.headless && !o.frames && !o.seconds && o.screenshotPath.empty());
}

std::int64_t runFrames(const Options& o, double defaultSeconds) {
    if (o.frames) return *o.frames;
    // Bounded by the parser, so the product fits in 64 bits.
    const double seconds = std::min(o.seconds ? *o.seconds : defaultSeconds, kMaxRunSeconds);
    // 0.5 seconds give 30 frames; 0.001 seconds round to 0 and are raised to 1. The longest length
    // gives 1892160000.
    return std::max<std::int64_t>(1, std::llround(seconds * 60.0));
}

// Built on each call because the default folder depends on the environment. The default size is a
// literal here, so changing it in Options means changing this text too.
std::string usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Without --headless or --screenshot the game opens a window; without a display it\n"
           "says so and plays itself headless instead.\n"
           "  --headless         run without a window (no display, GPU or sound needed); with\n"
           "                     no length given the game plays itself (--autopilot)\n"
           "  --autopilot        the game plays itself headless for a game day, from the saved\n"
           "                     game in --data-dir or a new game in memory, and sums it up\n"
           "  --days N           the game plays itself for N game days\n"
           "  --frames N         length of a run in frames; a window closes after N frames,\n"
           "                     a headless run steps N frames of 1/60 s of game time\n"
           "  --seconds S        length of a run: a window closes after S seconds of real time\n"
           "                     (pauses included); a headless run steps S x 60 frames\n"
           "                     (without a length a window stays open, and a headless run\n"
           "                     plays itself for its days)\n"
           "  --seed N           seed of the game's random source\n"
           "  --data-dir DIR     where the save lives (default: " +
           defaultDataDir() +
           ")\n"
           "  --touch            use the touch controls (the mouse acts as a finger; the\n"
           "                     self-playing game plays by touch)\n"
           "  --journal FILE     record what the self-playing game does to its save (the\n"
           "                     crash harness reads it)\n"
           "  --screenshot FILE  write a PNG of the last frame (works headless)\n"
           "  --size WxH         window or screenshot size in pixels (default 1280x720)\n"
           "  --ad-fill-rate R   share of ad loads the house ad network fills, 0 to 1\n"
           "                     (default 1)\n"
           "  --ad-load-delay S  seconds an ad load takes (default 1.5)\n"
           "  --ad-fail-loads N  the first N ad loads fail, to see the retries\n"
           "  --help             show this text\n";
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next. With /srv/data the result is
    // /srv/data/vellmora-market.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/vellmora-market";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/vellmora-market";
    // With neither variable usable, the folder is relative to the current directory.
    return ".vellmora-market";
}

} // namespace app
