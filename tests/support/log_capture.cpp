#include "tests/support/log_capture.h"

#include <mutex>

namespace testsupport {
namespace {

// The sink is a plain function pointer, so the captured lines live here. Lines may
// come from another thread (the save's writer), hence the lock.
std::vector<LogLine>& captured() {
    static std::vector<LogLine> lines;
    return lines;
}
std::mutex& capturedMutex() {
    static std::mutex m;
    return m;
}

void captureSink(engine::log::Level level, std::string_view line) {
    std::lock_guard lock(capturedMutex());
    captured().push_back({level, std::string(line)});
}

} // namespace

LogCapture::LogCapture() {
    {
        std::lock_guard lock(capturedMutex());
        captured().clear();
    }
    engine::log::setSink(&captureSink);
}

LogCapture::~LogCapture() {
    engine::log::resetSink();
    std::lock_guard lock(capturedMutex());
    captured().clear();
}

const std::vector<LogLine>& LogCapture::lines() const {
    return captured();
}

std::vector<LogLine> LogCapture::problems() const {
    std::lock_guard lock(capturedMutex());
    std::vector<LogLine> out;
    for (const LogLine& line : captured()) {
        if (line.level >= engine::log::Level::Warning) out.push_back(line);
    }
    return out;
}

} // namespace testsupport
