/*
 * Forks children that talk back through a pipe. One function collects a text and reaps the child
 * before returning; the other returns at once, leaving the running child and the pipe's read end
 * to the caller.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        const std::string result = body();
        // A write may take only part of the text, so the loop continues from what was accepted.
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = write(fds[1], result.data() + done, result.size() - done);
            if (n <= 0) _exit(2);
            done += static_cast<std::size_t>(n);
        }
        // Ends without the exit handlers and stdio flushing inherited from the test process.
        _exit(0);
    }
    // While the parent held this end open, the read loop would never see end of file.
    close(fds[1]);
    std::string result;
    char buf[512];
    // Drained before waiting: a child blocked on a full pipe could never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        result.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "waitpid failed";
    if (WIFSIGNALED(status))
        return "the child was killed by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child exited with status " + std::to_string(WEXITSTATUS(status));
    return result;
}

ReportingChild startReportingChild(const std::function<void(int reportFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

} // namespace testsupport
