// The game binary as a player types it: help and bad options answer at once and say
// nothing about displays; without a display the game says so in one line and plays
// itself headless; a screenshot that cannot be written fails before anything is drawn.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Environment changes for the child: a value sets the variable, null unsets it.
using EnvChanges = std::vector<std::pair<std::string, const char*>>;

/// No display of any kind, and no driver chosen by hand.
const EnvChanges kNoDisplay = {{"DISPLAY", nullptr},
                               {"WAYLAND_DISPLAY", nullptr},
                               {"SDL_VIDEODRIVER", nullptr},
                               {"XDG_RUNTIME_DIR", nullptr}};

Outcome runGame(const std::vector<std::string>& args, const EnvChanges& env,
                const testsupport::TempDir& dir) {
    const std::string exe = std::string(VELLMORA_BINARY_DIR) + "/vellmora";
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : env) {
            if (value)
                setenv(name.c_str(), value, 1);
            else
                unsetenv(name.c_str());
        }
        // The display and bus libraries keep an allocation of their own after a failed
        // connection; the suppression names it.
        const std::string supp = std::string("suppressions=") + VELLMORA_SOURCE_DIR +
                                 "/tests/lsan.supp:print_suppressions=0";
        setenv("LSAN_OPTIONS", supp.c_str(), 1);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = testsupport::readFile(out);
    r.err = testsupport::readFile(err);
    return r;
}

int lines(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

/// A display number no X server listens on.
std::string staleDisplay() {
    for (int n = 611;; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

TEST(CommandLine, HelpAndBadOptionsAnswerAtOnceWithoutAWordAboutDisplays) {
    testsupport::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says; ///< on stdout for help, on stderr for an error
    };
    const Case cases[] = {
        {{"--help"}, 0, "--seconds S"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--frames", "0"}, 2, "--frames needs a positive whole number"},
        {{"--seconds", "1e300"}, 2, "--seconds needs a positive number up to"},
        {{"--seconds", "1.5e17"}, 2, "--seconds needs a positive number up to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Outcome r = runGame(c.args, kNoDisplay, dir);
        EXPECT_EQ(r.exitCode, c.exitCode);
        const std::string& said = c.exitCode == 0 ? r.out : r.err;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (c.exitCode != 0) {
            EXPECT_EQ(lines(r.err), 1) << r.err;
            EXPECT_EQ(r.out, "");
        } else {
            EXPECT_EQ(r.err, "");
        }
        EXPECT_EQ((r.out + r.err).find("no window could be opened"), std::string::npos)
            << "nothing is run, so no display is looked for";
    }
}

TEST(CommandLine, WithoutAWorkingDisplayTheGameSaysSoInOneLineAndRunsHeadless) {
    testsupport::TempDir dir;
    const std::string stale = staleDisplay();
    struct Case {
        const char* what;
        EnvChanges env;
        const char* reason;
    };
    EnvChanges staleEnv = kNoDisplay;
    staleEnv.push_back({"DISPLAY", stale.c_str()});
    const Case cases[] = {
        {"no display at all (SSH without X forwarding)", kNoDisplay,
         "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a display nobody answers at", staleEnv, "no display answers at DISPLAY=:"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = dir.file("data-" + std::to_string(run++));
        const Outcome r = runGame({"--seconds", "2", "--data-dir", data}, c.env, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the game plays itself headless instead for 2 s"), std::string::npos)
            << r.err;
        // Two seconds end the self-playing game in its menu, and its summary says so.
        EXPECT_NE(r.out.find("the run's length ended it mid-day"), std::string::npos) << r.out;
        EXPECT_TRUE(fs::exists(fs::path(data) / "save.sqlite3")) << "the headless run played";
    }
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenFailsBeforeAnythingIsDrawn) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "a-folder");
    const std::pair<std::string, const char*> cases[] = {
        {dir.file("missing/shot.png"), "does not exist"},
        {dir.file("a-folder"), "it is a folder"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        // A year of frames: only a check made before drawing ends this in time.
        const Outcome r = runGame(
            {"--screenshot", path, "--frames", "1892160000", "--data-dir", dir.file("data")},
            kNoDisplay, dir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.find("vellmora: cannot write the screenshot to " + path + ": "), 0u)
            << r.err;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
}

} // namespace
