// A process killed during save() leaves the save as it was before that save or
// as it is after it, never in between. Every save writes its generation number
// into all keys, so a mixed store shows up as keys that disagree.
#include "engine/save/sqlite_store.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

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

/// The child: keeps saving generation after generation until it is killed.
[[noreturn]] void saveGenerationsForever(const std::string& path,
                                         const engine::SqliteStoreOptions& options,
                                         int& generation) {
    auto store = engine::openSqliteStore(path, options);
    generation = store->getInt(key(0), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        ++generation;
        for (int i = 0; i < kKeys; ++i)
            store->setInt(key(i), generation);
        store->save();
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

// The child reports its first completed save through a pipe and is killed a random
// moment later, so every round has something to lose however slow the machine is.
TEST(SaveCrash, KillAtRandomMomentsLeavesWholeSaves) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMs(0, 60);
    int last = 0;
    for (int round = 0; round < 10; ++round) {
        const int delay = delayMs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill " + std::to_string(delay) +
                     " ms after the first save");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            engine::SqliteStoreOptions options;
            bool told = false;
            options.onSaved = [&](const engine::SqliteSaveReport&) {
                if (!told && write(fds[1], "s", 1) == 1) told = true;
            };
            int generation = 0;
            saveGenerationsForever(path, options, generation);
        }
        close(fds[1]);
        char byte = 0;
        const bool saved = read(fds[0], &byte, 1) == 1;
        close(fds[0]);
        ASSERT_TRUE(saved) << "the child died before its first save";
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(pid, SIGKILL);
        expectKilled(pid);
        const int g = storedGeneration(path);
        ASSERT_GT(g, last) << "the save the child reported went missing";
        last = g;
    }
}

struct KillPoint {
    const char* name;
    std::size_t afterStatement; // 0: right after the commit instead
    int expectedGeneration;     // the child is killed while saving generation 3
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const KillPoint& c, std::ostream* os) {
    *os << c.name;
}

class SaveKillPointTest : public ::testing::TestWithParam<KillPoint> {};

TEST_P(SaveKillPointTest, SaveIsAllOrNothing) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int generation = 0;
        engine::SqliteStoreOptions options;
        const KillPoint point = GetParam();
        options.afterStatement = [&](std::size_t done) {
            if (generation == 3 && point.afterStatement == done) raise(SIGKILL);
        };
        options.onSaved = [&](const engine::SqliteSaveReport&) {
            if (generation == 3 && point.afterStatement == 0) raise(SIGKILL);
        };
        saveGenerationsForever(path, options, generation);
    }
    expectKilled(pid);
    EXPECT_EQ(storedGeneration(path), GetParam().expectedGeneration);
}

const KillPoint kKillPoints[] = {
    {"AfterFirstRow", 1, 2},
    {"HalfWay", kKeys / 2, 2},
    {"AfterLastRowBeforeCommit", kKeys, 2},
    {"AfterCommit", 0, 3},
};

INSTANTIATE_TEST_SUITE_P(Store, SaveKillPointTest, ::testing::ValuesIn(kKillPoints),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
