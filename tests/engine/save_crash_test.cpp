// A process killed at any moment keeps every save that returned, and never leaves
// half a save. Every save writes its generation number into all keys, so a mixed
// store shows up as keys that disagree.
#include "engine/save/sqlite_store.h"

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::TempDir;

constexpr int kKeys = 2000;

std::string key(int i) {
    return "crate." + std::to_string(i);
}

/// The child: keeps saving generation after generation until it is killed. After
/// each save() returns, its generation goes down `reportFd` when one is given.
[[noreturn]] void saveGenerationsForever(const std::string& path,
                                         const engine::SqliteStoreOptions& options, int& generation,
                                         int reportFd = -1) {
    auto store = engine::openSqliteStore(path, options);
    generation = store->getInt(key(0), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        ++generation;
        for (int i = 0; i < kKeys; ++i)
            store->setInt(key(i), generation);
        store->save();
        if (reportFd >= 0 && write(reportFd, &generation, sizeof generation) != sizeof generation)
            _exit(4);
    }
    _exit(3); // nobody killed us: the parent reports this
}

/// Returns the one generation all keys carry (0 for a store never saved), or -1.
int storedGeneration(const std::string& path) {
    auto store = engine::openSqliteStore(path);
    if (store->size() == 0) return 0;
    EXPECT_EQ(store->size(), static_cast<std::size_t>(kKeys));
    const int g = store->getInt(key(0), -1);
    for (int i = 1; i < kKeys; ++i) {
        if (store->getInt(key(i), -1) != g) {
            ADD_FAILURE() << key(i) << " holds " << store->getInt(key(i), -1) << ", " << key(0)
                          << " holds " << g;
            return -1;
        }
    }
    return g;
}

void expectKilled(pid_t pid) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended otherwise, status " << status;
}

// The child reports every save that returned through a pipe and is killed a random
// moment after its first one. Whatever it last reported must be on disk: the save
// in hand at the kill may be there too, nothing else.
TEST(SaveCrash, KillAtRandomMomentsKeepsEverySaveThatReturned) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMs(0, 60);
    for (int round = 0; round < 10; ++round) {
        const int delay = delayMs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill " + std::to_string(delay) +
                     " ms after the first save");
        const testsupport::ReportingChild child = testsupport::startReportingChild([&](int fd) {
            int generation = 0;
            saveGenerationsForever(path, {}, generation, fd);
        });
        ASSERT_GE(child.pid, 0);
        const pid_t pid = child.pid;
        const int reports = child.reports;
        int reported = 0;
        const bool saved = read(reports, &reported, sizeof reported) == sizeof reported;
        ASSERT_TRUE(saved) << "the child died before its first save";
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(pid, SIGKILL);
        expectKilled(pid);
        for (int g = 0; read(reports, &g, sizeof g) == sizeof g;)
            reported = g;
        close(reports);
        const int stored = storedGeneration(path);
        EXPECT_GE(stored, reported) << "a save that returned went missing";
        EXPECT_LE(stored, reported + 1);
    }
}

struct KillPoint {
    const char* name;
    /// Killed inside the database commit of generation 3, after this many row writes;
    /// 0: right after that save() returned instead.
    std::size_t afterStatement;
    /// Commit inside save() on the game's thread, so that the kill lands in the
    /// commit of generation 3 itself and not in a commit running beside it.
    bool commitInline;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const KillPoint& c, std::ostream* os) {
    *os << c.name;
}

class SaveKillPointTest : public ::testing::TestWithParam<KillPoint> {};

// Wherever the kill lands once save() has handed generation 3 to the change log, the
// next start has generation 3 whole: the log replays what the database missed.
TEST_P(SaveKillPointTest, ASaveThatReturnedIsKept) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::atomic<int> generation = 0;
        engine::SqliteStoreOptions options;
        const KillPoint point = GetParam();
        options.commitInline = point.commitInline;
        options.afterStatement = [&](std::size_t done) {
            if (generation == 3 && point.afterStatement == done) raise(SIGKILL);
        };
        options.onSaved = [&](std::uint64_t) {
            if (generation == 3 && point.afterStatement == 0) raise(SIGKILL);
        };
        int g = 0;
        auto store = engine::openSqliteStore(path, options);
        for (;;) {
            generation = ++g;
            for (int i = 0; i < kKeys; ++i)
                store->setInt(key(i), g);
            store->save();
            if (g > 3) _exit(3);
        }
    }
    expectKilled(pid);
    EXPECT_EQ(storedGeneration(path), 3);
}

const KillPoint kKillPoints[] = {
    {"CommitAfterFirstRow", 1, true},
    {"CommitHalfWay", kKeys / 2, true},
    {"CommitAfterLastRow", kKeys, true},
    {"RightAfterSaveReturned", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Store, SaveKillPointTest, ::testing::ValuesIn(kKillPoints),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
