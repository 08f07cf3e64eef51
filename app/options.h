#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool touch = false;
    bool help = false;
    /// Length of a headless run: frames, or seconds of game time (at 60 frames a second).
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;        ///< empty: the user's data folder
    std::string screenshotPath; ///< write a PNG of the last frame of the run
    int width = 1280;
    int height = 720;
};

struct ParseResult {
    Options options;
    std::string error; ///< empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage(const std::string& program);

/// `$XDG_DATA_HOME/vellmora-market`, else `~/.local/share/vellmora-market`.
std::string defaultDataDir();

} // namespace app
