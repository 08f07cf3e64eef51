#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    /// The game plays itself (headless): one day, or `days`.
    bool autopilot = false;
    std::optional<int> days;
    std::string journalPath; ///< the bot's journal of actions (the crash harness reads it)
    bool touch = false;
    bool help = false;
    /// Length of a run: frames of 1/60 s, or seconds (real seconds in a window; in a
    /// headless run, 60 frames each). Both are at most kMaxRunSeconds long.
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;        ///< empty: the user's data folder
    std::string screenshotPath; ///< write a PNG of the last frame of the run
    int width = 1280;
    int height = 720;
    /// The house advertisements' network, to see how the game copes with a poor one.
    std::optional<float> adFillRate;  ///< share of ad loads that are filled, 0 to 1
    std::optional<float> adLoadDelay; ///< seconds an ad load takes
    std::optional<int> adFailLoads;   ///< this many ad loads fail first
};

/// The longest run the options accept: a year. Longer lengths are refused rather than
/// overflowing the frame count or quietly running for ever.
inline constexpr double kMaxRunSeconds = 365.0 * 24 * 3600;
inline constexpr std::int64_t kMaxRunFrames = static_cast<std::int64_t>(kMaxRunSeconds) * 60;
/// The most days one self-playing run plays: ten years of the game's calendar.
inline constexpr int kMaxAutopilotDays = 3650;

/// Whether the game plays itself: asked for, or a headless run of no set length.
bool playsItself(const Options& options);

/// Frames a run of these options lasts: --frames, --seconds at 60 a second (at least
/// one frame), else `defaultSeconds`.
std::int64_t runFrames(const Options& options, double defaultSeconds);

struct ParseResult {
    Options options;
    std::string error; ///< empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage(const std::string& program);

/// `$XDG_DATA_HOME/vellmora-market`, else `~/.local/share/vellmora-market`.
std::string defaultDataDir();

} // namespace app
