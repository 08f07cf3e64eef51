#pragma once
// Runs part of a test in a forked child: to kill it, to limit it (file handles, a
// user without rights, a mount of its own) without touching the test process.
#include <functional>
#include <string>

namespace testsupport {

/// Runs `body` in a child process and waits for it. Returns what the body returned
/// (empty for success, a message otherwise), or how the child ended when it did not
/// get that far. A body that returns a text starting with "SKIP:" asks for a skip.
std::string runInChild(const std::function<std::string()>& body);

/// Whether a result of runInChild asks for the test to be skipped.
inline bool isSkip(const std::string& result) {
    return result.rfind("SKIP:", 0) == 0;
}

} // namespace testsupport
