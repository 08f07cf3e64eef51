// Faults around a good save: no file handle left, a save that cannot be written, a
// disk that fills up, a second copy of the game. Each keeps every committed value,
// never moves a good save aside, and tells the player. The faults are real (limits,
// users, mounts), so each runs in a child process of its own.
#include "engine/save/sqlite_store.h"
#include "engine/ui/font.h"

#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SaveNotice;
using testsupport::runInChild;
using testsupport::TempDir;

/// Failures collected in a child process, returned to the parent as one text.
struct Checks {
    std::string failures;
    void expect(bool ok, const std::string& what) {
        if (!ok) failures += what + "\n";
    }
};

/// A save with a few values in it, closed cleanly.
void writeGoodSave(const std::string& path) {
    auto store = engine::openSqliteStore(path);
    store->setInt("Money", 4200);
    store->setString("ShopName0", "Corner Shop");
    store->setFloat("MouseSensivity", 1.5f);
}

/// Whether the three values of writeGoodSave are all there.
std::string goodSaveProblems(engine::PreferenceStore& store) {
    std::string p;
    if (store.getInt("Money") != 4200)
        p += "Money is " + std::to_string(store.getInt("Money")) + "\n";
    if (store.getString("ShopName0") != "Corner Shop") p += "ShopName0 is lost\n";
    if (store.getFloat("MouseSensivity") != 1.5f) p += "MouseSensivity is lost\n";
    return p;
}

bool hasNotice(const std::vector<SaveNotice>& notices, SaveNotice::Kind kind,
               const std::string& words) {
    return std::any_of(notices.begin(), notices.end(), [&](const SaveNotice& n) {
        return n.kind == kind && n.text.find(words) != std::string::npos;
    });
}

std::string describe(const std::vector<SaveNotice>& notices) {
    std::string s = "notices:";
    for (const SaveNotice& n : notices)
        s += " [" + n.text + "]";
    return s;
}

bool anythingMovedAside(const TempDir& dir) {
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

/// Fills every free descriptor below the highest one in use, then lets the process
/// open exactly `spare` more files.
void leaveFileHandles(int spare) {
    int highest = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
        if (fd > highest) {
            close(fd);
            break;
        }
    }
    rlimit r{};
    getrlimit(RLIMIT_NOFILE, &r);
    r.rlim_cur = static_cast<rlim_t>(highest + 1 + spare);
    setrlimit(RLIMIT_NOFILE, &r);
}

void restoreFileHandles() {
    rlimit r{};
    getrlimit(RLIMIT_NOFILE, &r);
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
}

/// Goes once through opening, saving and the in-memory fallback, so that the
/// sanitizers have checked those types before descriptors run out (their checks
/// need a pipe of their own, which a process without descriptors cannot make).
void warmUp(const TempDir& dir) {
    {
        auto store = engine::openSqliteStore(dir.file("warm-up/save.db"));
        store->setInt("x", 1);
        store->flush();
        store->takeNotices();
    }
    testsupport::writeFile(dir.path() / "a-file", "x");
    testsupport::LogCapture quiet;
    engine::openSqliteStore(dir.file("a-file/save.db"))->takeNotices();
}

// Running out of file handles is not damage: the save stays where it is, the
// session runs without saving and says why, and the next start has everything.
TEST(SaveFaults, NoFileHandleLeftNeverMovesTheSaveAside) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeGoodSave(path);
    for (int spare = 0; spare <= 8; ++spare) {
        SCOPED_TRACE(std::to_string(spare) + " file handles to spare");
        const std::string result = runInChild([&] {
            warmUp(dir);
            Checks c;
            engine::SqliteStoreOptions options;
            options.openRetryDelayMs = 1;
            testsupport::LogCapture log;
            leaveFileHandles(spare);
            auto store = engine::openSqliteStore(path, options);
            restoreFileHandles();
            const std::vector<SaveNotice> notices = store->takeNotices();
            if (store->size() == 0) {
                c.expect(hasNotice(notices, SaveNotice::Kind::NotSaving, "too many files are open"),
                         "the player is not told why nothing is saved; " + describe(notices));
                c.expect(spare > 0 || log.problems().size() == 1, "one log line");
            } else {
                c.expect(goodSaveProblems(*store).empty(), goodSaveProblems(*store));
            }
            store.reset();
            c.expect(!anythingMovedAside(dir), "a good save was moved aside");
            return c.failures;
        });
        EXPECT_EQ(result, "");
        auto store = engine::openSqliteStore(path);
        EXPECT_EQ(goodSaveProblems(*store), "");
    }
}

// A failure that passes while the open is still trying costs nothing.
TEST(SaveFaults, FileHandlesThatComeBackDuringTheRetriesOpenTheSave) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeGoodSave(path);
    const std::string result = runInChild([&] {
        warmUp(dir);
        Checks c;
        engine::SqliteStoreOptions options;
        options.openAttempts = 40;
        options.openRetryDelayMs = 5;
        std::atomic<bool> limited = false;
        std::thread giveBack([&] {
            while (!limited)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            restoreFileHandles();
        });
        leaveFileHandles(0);
        limited = true;
        auto store = engine::openSqliteStore(path, options);
        giveBack.join();
        c.expect(goodSaveProblems(*store).empty(), goodSaveProblems(*store));
        c.expect(store->takeNotices().empty(), "a passing failure is not the player's business");
        return c.failures;
    });
    EXPECT_EQ(result, "");
}

// The rest of a start under the same limit: the widget fonts cannot be read either,
// and the game draws with its built-in font instead of aborting.
TEST(SaveFaults, TheFontsWithNoFileHandleLeftFallBackInsteadOfAborting) {
    TempDir dir;
    const std::string result = runInChild([&] {
        warmUp(dir);
        Checks c;
        testsupport::LogCapture log;
        leaveFileHandles(0);
        const float width = engine::ui::font::lineWidth("Vellmora", 30, true);
        const bool dejaVu = engine::ui::font::haveDejaVu();
        restoreFileHandles();
        c.expect(width > 0, "no font to measure with");
        c.expect(!dejaVu, "the fonts were built before the limit: this case shows nothing");
        c.expect(log.problems().size() == 1, "one line about the fonts");
        return c.failures;
    });
    EXPECT_EQ(result, "");
}

/// Drops root to the user nobody, as a player without rights on the files.
bool becomeNobody() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

bool setImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    long flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~static_cast<long>(FS_IMMUTABLE_FL));
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}

/// Leaves the -wal and -shm of a process that crashed after committing Money 4300,
/// as root: files of another owner, for a player who is not root.
void crashAfterACommit(const std::string& path) {
    const std::string result = runInChild([&]() -> std::string {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return "open";
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, "UPDATE prefs SET value = 4300 WHERE key = CAST('Money' AS BLOB)",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
        _exit(0); // no close: the -wal keeps the commit
    });
    ASSERT_EQ(result, "");
}

struct ReadOnlyCase {
    const char* name;
    /// Makes the save unwritable; returns "SKIP: why" where that cannot be done here.
    std::function<std::string(const TempDir& dir, const std::string& path)> arrange;
    /// Runs the session as a user without rights (when the test runs as root).
    bool asNobody;
    /// Money the session should see (the crash case has a newer commit in its -wal).
    int money;
    std::function<void(const TempDir& dir, const std::string& path)> undo;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveReadOnlyTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// A save that cannot be written is found out at the start, not one failed save at a
// time: the game plays on what it could read, says at once that nothing will be
// saved, and leaves the file exactly as it was.
TEST_P(SaveReadOnlyTest, TheSessionPlaysOnACopyAndSaysSo) {
    const ReadOnlyCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeGoodSave(path);
    fs::permissions(dir.path(), fs::perms::all); // a user without rights can come in
    const std::string arranged = c.arrange(dir, path);
    if (testsupport::isSkip(arranged)) GTEST_SKIP() << arranged;
    ASSERT_EQ(arranged, "");
    const std::string before = testsupport::readFile(path);

    const std::string result = runInChild([&] {
        Checks k;
        if (c.asNobody && !becomeNobody()) return std::string("cannot become nobody");
        testsupport::LogCapture log;
        auto store = engine::openSqliteStore(path);
        k.expect(store->getInt("Money") == c.money,
                 "Money is " + std::to_string(store->getInt("Money")));
        k.expect(store->getString("ShopName0") == "Corner Shop", "the shop name is lost");
        const std::vector<SaveNotice> notices = store->takeNotices();
        k.expect(notices.size() == 1 &&
                     hasNotice(notices, SaveNotice::Kind::NotSaving, "nothing will be saved"),
                 describe(notices));
        k.expect(log.problems().size() == 1, "one log line, not one per save");
        store->setInt("Money", 1);
        store->save();
        k.expect(store->flush(), "a store that saves nothing cannot fail to save");
        k.expect(log.problems().size() == 1, "saves that cannot happen are not tried");
        return k.failures;
    });
    if (c.undo) c.undo(dir, path);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(testsupport::readFile(path) == before) << "the file was changed";
    EXPECT_FALSE(fs::exists(path + "-log"));
    EXPECT_FALSE(anythingMovedAside(dir));
}

const ReadOnlyCase kReadOnlyCases[] = {
    {"FileIsReadOnly",
     [](const TempDir&, const std::string& path) {
         fs::permissions(path,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return std::string();
     },
     true, 4200, nullptr},
    {"FolderIsReadOnly",
     [](const TempDir& dir, const std::string&) {
         fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         if (geteuid() != 0)
             fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
         return std::string();
     },
     true, 4200,
     [](const TempDir& dir, const std::string&) {
         fs::permissions(dir.path(), fs::perms::owner_all);
     }},
    {"ImmutableFile",
     [](const TempDir&, const std::string& path) {
         if (geteuid() != 0) return std::string("SKIP: needs root to set the immutable flag");
         if (!setImmutable(path, true))
             return std::string("SKIP: this file system has no immutable flag");
         return std::string();
     },
     false, 4200, [](const TempDir&, const std::string& path) { setImmutable(path, false); }},
    {"JournalFilesOfAnotherOwnerLeftByACrash",
     [](const TempDir&, const std::string& path) {
         if (geteuid() != 0) return std::string("SKIP: needs root to leave files of another owner");
         crashAfterACommit(path);
         if (!fs::exists(path + "-wal")) return std::string("the crash left no -wal");
         if (chown(path.c_str(), 65534, 65534) != 0) return std::string("chown failed");
         return std::string();
     },
     true, 4300, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Store, SaveReadOnlyTest, ::testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies of the game on one save would overwrite each other's progress. The
// second one plays on a copy of what the first has saved, and says so.
TEST(SaveFaults, ASecondProcessOnTheSaveSavesNothing) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeGoodSave(path);
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        auto store = engine::openSqliteStore(path);
        store->setInt("Money", 5000);
        store->save(); // saved, maybe not in the database yet: only in the change log
        char byte = 'r';
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(2);
        store->setInt("Experience", 3);
        store.reset();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    {
        testsupport::LogCapture log;
        auto second = engine::openSqliteStore(path);
        EXPECT_EQ(second->getInt("Money"), 5000) << "the copy holds what the first copy saved";
        const std::vector<SaveNotice> notices = second->takeNotices();
        EXPECT_TRUE(hasNotice(notices, SaveNotice::Kind::NotSaving, "Another copy of the game"))
            << describe(notices);
        ASSERT_EQ(log.problems().size(), 1u);
        second->setInt("Money", 1);
        second->setInt("Intruder", 1);
        second->save();
    }
    ASSERT_EQ(write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = engine::openSqliteStore(path);
    EXPECT_EQ(store->getInt("Money"), 5000);
    EXPECT_EQ(store->getInt("Experience"), 3);
    EXPECT_FALSE(store->hasKey("Intruder"));
    EXPECT_TRUE(store->takeNotices().empty()) << "the save is free again";
}

/// A private mount of a small file system at `where`, for this process only.
std::string mountSmallDisk(const std::string& where, const char* size) {
    if (unshare(CLONE_NEWNS) != 0)
        return "SKIP: no mount namespace (" + std::string(strerror(errno)) + ")";
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "SKIP: cannot make mounts private";
    const std::string options = std::string("size=") + size;
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return "SKIP: cannot mount a small file system (" + std::string(strerror(errno)) + ")";
    return {};
}

/// Writes a file until the disk is full.
void fill(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    for (const std::size_t n : {1024u, 256u, 16u, 1u}) // the last crumbs too
        while (write(fd, block.data(), n) > 0) {
        }
    close(fd);
}

// A full disk stops the saves, not the game: changes wait in memory, the writer
// tries again, and once there is room everything goes in. The player hears once
// that saving fails and once that it works again.
TEST(SaveFaults, AFullDiskKeepsTheChangesAndSavesThemOnceThereIsRoom) {
    TempDir dir;
    const std::string disk = dir.file("disk");
    fs::create_directories(disk);
    const std::string result = runInChild([&] {
        if (std::string s = mountSmallDisk(disk, "400k"); !s.empty()) return s;
        Checks c;
        const std::string path = disk + "/save.db";
        engine::SqliteStoreOptions options;
        options.retryDelayMs = 5;
        options.maxRetryDelayMs = 40;
        testsupport::LogCapture log;
        {
            {
                auto first = engine::openSqliteStore(path, options);
                for (int i = 0; i < 200; ++i)
                    first->setString("shelf." + std::to_string(i), std::string(100, 'a'));
            } // closed: everything in the file, no -wal to give room back
            auto store = engine::openSqliteStore(path, options);
            fill(disk + "/filler");
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < 200; i += 3)
                    store->setString("shelf." + std::to_string(i),
                                     std::string(300, static_cast<char>('b' + round % 20)));
                store->save();
            }
            c.expect(!store->flush(), "the disk is full, yet saving succeeded");
            std::vector<SaveNotice> notices = store->takeNotices();
            c.expect(notices.size() == 1 &&
                         hasNotice(notices, SaveNotice::Kind::SavingFailing, "the disk is full"),
                     "while full: " + describe(notices));
            // The database and the change log each say once that they fail.
            c.expect(log.problems().size() <= 2, "one log line for the failure, not one per save");
            store->setInt("Money", 77);
            store->save();
            fs::remove(disk + "/filler");
            c.expect(store->flush(), "saving did not recover once there was room");
            notices = store->takeNotices();
            c.expect(notices.size() == 1 &&
                         hasNotice(notices, SaveNotice::Kind::SavingWorksAgain, "works again"),
                     "after: " + describe(notices));
        }
        auto store = engine::openSqliteStore(path);
        c.expect(store->getInt("Money") == 77, "the last change is lost");
        c.expect(store->getString("shelf.0") == std::string(300, 'b' + 19 % 20),
                 "a change made while the disk was full is lost");
        c.expect(store->getString("shelf.1") == std::string(100, 'a'),
                 "an untouched value changed");
        return c.failures;
    });
    if (testsupport::isSkip(result)) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");
}

} // namespace
