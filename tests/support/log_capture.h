#pragma once
// Collects engine log lines while alive, so tests can check what was reported.
#include "engine/core/log.h"

#include <string>
#include <vector>

namespace testsupport {

struct LogLine {
    engine::log::Level level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const;
    /// Lines at warning level or above.
    std::vector<LogLine> problems() const;
};

} // namespace testsupport
