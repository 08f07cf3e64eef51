// Settings are saved as the player changes them: a game killed while the look
// sensitivity slider moves, or seconds after the last change, starts again with
// every choice made before the kill.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/headless_game.h"
#include "engine/save/sqlite_store.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

/// What the child tells the parent after each change has been made (and saved).
struct Report {
    int quality = -1;       // the quality level chosen, before the slider moves
    float sensitivity = -1; // the stored sensitivity after a step of the slider
};

constexpr int kSteps = 30;

engine::ui::Rect rectOf(app::HeadlessGame& game, std::string_view name) {
    engine::GameObject* g = game.find(name);
    if (!g) _exit(5);
    return g->getComponent<engine::ui::RectTransform>()->screenRect();
}

void report(int fd, const Report& r) {
    if (write(fd, &r, sizeof r) != sizeof r) _exit(4);
}

/// The child: from the main menu's settings it turns the sound off, picks another
/// quality level, then drags the sensitivity up step by step, reporting each choice
/// once the frame that made it is over; then it idles until it is killed.
[[noreturn]] void changeSettingsUntilKilled(const std::string& path, int fd) {
    app::HeadlessGameOptions o;
    o.store = std::shared_ptr<engine::PreferenceStore>(engine::openSqliteStore(path));
    app::HeadlessGame game(o);
    game.step(2);
    if (!game.pressButton("ButtonSettings")) _exit(5);
    game.step(2);

    game.clickAt(rectOf(game, "Toggle_SoundFX").center());
    auto* quality = game.find("DropDown_Quality")->getComponent<engine::ui::Dropdown>();
    const int pick = quality->value() == 0 ? 1 : 0;
    game.clickAt(rectOf(game, "DropDown_Quality").center());
    const engine::ui::Rect list = quality->listRect();
    const float item = rectOf(game, "DropDown_Quality").height;
    game.clickAt({list.center().x, list.yMax() - 8 - item * (static_cast<float>(pick) + 0.5f)});
    if (quality->value() != pick) _exit(6);
    report(fd, {pick, -1});

    const engine::ui::Rect track = rectOf(game, "Slider_Mouse");
    for (int i = 1; i <= kSteps; ++i) {
        const float f = static_cast<float>(i) / (kSteps + 1);
        game.clickAt({track.x + track.width * f, track.center().y});
        report(fd, {pick, game.store().getFloat("MouseSensivity", -1)});
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp)
        game.step(1);
    _exit(3);
}

struct Round {
    const char* name;
    /// Kill this long after the first report, or after the last one when `afterLast`.
    int delayMs;
    bool afterLast;
};

TEST(SettingsKill, EveryChoiceMadeBeforeAKillIsKept) {
    std::mt19937 rng(83u);
    const Round rounds[] = {
        {"while the slider moves", std::uniform_int_distribution<int>(0, 400)(rng), false},
        {"right after the first choice", 0, false},
        {"three seconds after the last change", 3000, true},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        testsupport::TempDir dir;
        const std::string path = dir.file("save.sqlite3");
        const testsupport::ReportingChild child =
            testsupport::startReportingChild([&](int fd) { changeSettingsUntilKilled(path, fd); });
        ASSERT_GE(child.pid, 0);
        const pid_t pid = child.pid;
        const int pipeFd = child.reports;
        std::vector<Report> reports(1);
        ASSERT_EQ(read(pipeFd, &reports[0], sizeof(Report)), static_cast<ssize_t>(sizeof(Report)))
            << "the child died before its first choice";
        if (round.afterLast) {
            for (Report r; reports.size() < kSteps + 1 && read(pipeFd, &r, sizeof r) == sizeof r;)
                reports.push_back(r);
            ASSERT_EQ(reports.size(), static_cast<std::size_t>(kSteps + 1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(round.delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        for (Report r; read(pipeFd, &r, sizeof r) == sizeof r;)
            reports.push_back(r);
        close(pipeFd);

        auto store = engine::openSqliteStore(path);
        EXPECT_EQ(store->getInt("Music", 1), 0) << "the sound was turned off";
        EXPECT_EQ(store->getInt("QualitySetting", -1), reports[0].quality);
        const float last = reports.back().sensitivity;
        const float stored = store->getFloat("MouseSensivity", -1);
        if (reports.size() == 1) {
            // Killed before the slider's first step returned: that step may be in, or not.
            EXPECT_TRUE(stored == -1 || stored > 0) << stored;
        } else {
            EXPECT_GE(stored, last) << "a sensitivity the player set before the kill is lost";
            EXPECT_LE(stored, last + 0.2f) << "more than the one change in hand at the kill";
        }
    }
}

} // namespace
