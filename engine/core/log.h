#pragma once
// One-line log messages with levels. Debug lines are dropped unless enabled.
#include <sstream>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

/// Lines below this level are dropped. Default: Info.
void setLevel(Level level);
Level level();

/// Where lines go (stderr by default). Tests can capture them.
using Sink = void (*)(Level, std::string_view);
void setSink(Sink sink);
void resetSink();

void write(Level level, std::string_view line);

namespace detail {
template <class... Args> std::string join(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
} // namespace detail

template <class... Args> void debug(const Args&... args) {
    if (level() <= Level::Debug) write(Level::Debug, detail::join(args...));
}
template <class... Args> void info(const Args&... args) {
    if (level() <= Level::Info) write(Level::Info, detail::join(args...));
}
template <class... Args> void warn(const Args&... args) {
    if (level() <= Level::Warning) write(Level::Warning, detail::join(args...));
}
template <class... Args> void error(const Args&... args) {
    write(Level::Error, detail::join(args...));
}

} // namespace engine::log
