// The game in a real window on a virtual display: it opens, draws the menu and
// closes by itself after the asked length.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

/// A private X server on the first free display number.
struct VirtualDisplay {
    int number = -1;
    pid_t pid = -1;
    VirtualDisplay() {
        for (int n = 90; n < 140; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            pid = fork();
            if (pid == 0) {
                const std::string d = ":" + std::to_string(n);
                execlp("Xvfb", "Xvfb", d.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    number = n;
                    return;
                }
            }
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string name() const { return ":" + std::to_string(number); }
};

TEST(RealWindow, OpensDrawsTheMenuAndClosesAfterItsLength) {
    VirtualDisplay display;
    ASSERT_GE(display.number, 0) << "Xvfb did not start";
    const fs::path dir =
        fs::temp_directory_path() / ("vellmora-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string shot = (dir / "window.png").string();

    const pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", display.name().c_str(), 1);
        // The display and sound libraries keep a few allocations until the process
        // ends; this test is about the window, the leak checks are the unit tests'.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const std::string exe = std::string(VELLMORA_BINARY_DIR) + "/vellmora";
        const std::string data = (dir / "data").string();
        execl(exe.c_str(), exe.c_str(), "--seconds", "20", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Give the window time to come up and draw a few frames (software GL).
    bool captured = false;
    for (int i = 0; i < 40 && !captured; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (i < 8) continue;
        run("import -display " + display.name() + " -window root " + shot + " 2>/dev/null");
        const std::string sd =
            run("convert " + shot + " -format '%[fx:standard_deviation]' info: 2>/dev/null");
        captured = !sd.empty() && std::stod(sd) > 0.05;
    }
    EXPECT_TRUE(captured) << "the window shows nothing but one colour";
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::remove_all(dir);
}

} // namespace
