#include "tests/support/log_capture.h"

namespace testsupport {
namespace {

// The sink is a plain function pointer, so the captured lines live here.
std::vector<LogLine>& captured() {
    static std::vector<LogLine> lines;
    return lines;
}

void captureSink(engine::log::Level level, std::string_view line) {
    captured().push_back({level, std::string(line)});
}

} // namespace

LogCapture::LogCapture() {
    captured().clear();
    engine::log::setSink(&captureSink);
}

LogCapture::~LogCapture() {
    engine::log::resetSink();
    captured().clear();
}

const std::vector<LogLine>& LogCapture::lines() const {
    return captured();
}

std::vector<LogLine> LogCapture::problems() const {
    std::vector<LogLine> out;
    for (const LogLine& line : captured()) {
        if (line.level >= engine::log::Level::Warning) out.push_back(line);
    }
    return out;
}

} // namespace testsupport
