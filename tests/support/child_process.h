#pragma once
// Runs part of a test in a forked child: to kill it, to limit it (file handles, a
// user without rights, a mount of its own) without touching the test process.
#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

/// Runs `body` in a child process and waits for it. Returns what the body returned
/// (empty for success, a message otherwise), or how the child ended when it did not
/// get that far. A body that returns a text starting with "SKIP:" asks for a skip.
std::string runInChild(const std::function<std::string()>& body);

/// A child that reports through a pipe, to be killed at some moment.
struct ReportingChild {
    pid_t pid = -1;
    int reports = -1; // read end of the child's pipe; the caller closes it
};

/// Forks a child that runs `body` with the write end of a pipe and ends when it
/// returns. Returns pid -1 when no child could be made.
ReportingChild startReportingChild(const std::function<void(int reportFd)>& body);

/// Whether a result of runInChild asks for the test to be skipped.
inline bool isSkip(const std::string& result) {
    return result.rfind("SKIP:", 0) == 0;
}

} // namespace testsupport
