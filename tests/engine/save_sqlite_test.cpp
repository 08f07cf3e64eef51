// SQLite backend behaviour beyond the shared round trips: when writes reach the
// file, what a save writes, and what happens when the file or folder is unusable.
#include "engine/save/sqlite_store.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SqliteSaveReport;
using engine::SqliteStoreOptions;
using testsupport::LogCapture;
using testsupport::TempDir;

class SqliteStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::PreferenceStore> open(const SqliteStoreOptions& options = {}) {
        return engine::openSqliteStore(path, options);
    }

    TempDir dir;
    std::string path = dir.file("prefs.db");
};

/// A second connection to the same file, for holding locks the store must respect.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void exec(const char* sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(SqliteStoreTest, UnsavedChangesAreCommittedWhenTheStoreCloses) {
    {
        auto store = open();
        store->setInt("saved", 1);
        store->setInt("doomed", 2);
        store->save();
        store->setString("unsaved", "kept");
        store->deleteKey("doomed");
    }
    auto store = open();
    EXPECT_EQ(store->getInt("saved"), 1);
    EXPECT_EQ(store->getString("unsaved"), "kept");
    EXPECT_FALSE(store->hasKey("doomed"));
    EXPECT_EQ(store->size(), 2u);
}

TEST_F(SqliteStoreTest, SaveWritesOnlyThePendingRows) {
    std::vector<SqliteSaveReport> reports;
    SqliteStoreOptions options;
    options.onCommitted = [&](const SqliteSaveReport& r) { reports.push_back(r); };
    {
        auto store = open(options);
        int value = 0;
        for (const char* key : {"k0", "k1", "k2", "k3", "k4"})
            store->setInt(key, value++);
        ASSERT_TRUE(store->flush());
        ASSERT_TRUE(store->flush()); // nothing pending: no transaction at all
        store->setInt("k1", 10);
        store->setInt("k1", 11); // the same key twice is one row
        store->setFloat("k5", 0.5f);
        store->deleteKey("k2");
        ASSERT_TRUE(store->flush());
        store->deleteAll();
        store->setInt("k3", 3);
        ASSERT_TRUE(store->flush());
    }
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].upserts, 5u);
    EXPECT_EQ(reports[0].rowsChanged, 5);
    EXPECT_EQ(reports[1].upserts, 2u);
    EXPECT_EQ(reports[1].deletes, 1u);
    EXPECT_FALSE(reports[1].clearedAll);
    EXPECT_EQ(reports[1].rowsChanged, 3);
    EXPECT_TRUE(reports[2].clearedAll);
    EXPECT_EQ(reports[2].upserts, 1u);
    EXPECT_EQ(reports[2].deletes, 0u);
    EXPECT_EQ(reports[2].rowsChanged, 5 + 1); // the five rows cleared, plus k3
}

// The file side of the same promise: ten changed keys in a large store add a
// handful of pages to the WAL, not a copy of the table.
TEST_F(SqliteStoreTest, SavingTenKeysOfALargeStoreWritesFewPages) {
    constexpr int kKeys = 20000;
    const auto key = [](int i) { return "shop.shelf." + std::to_string(i * 7919 % kKeys); };
    {
        auto store = open();
        for (int i = 0; i < kKeys; ++i)
            store->setString(key(i), "product-" + std::to_string(i));
        store->save();
    } // closing checkpoints the WAL into the main file and removes it

    const std::string db = testsupport::readFile(path);
    ASSERT_GE(db.size(), 100u);
    std::uint32_t pageSize =
        (static_cast<std::uint8_t>(db[16]) << 8) | static_cast<std::uint8_t>(db[17]);
    if (pageSize == 1) pageSize = 65536;
    const std::size_t dbPages = db.size() / pageSize;
    ASSERT_GE(dbPages, 100u) << "the store should span many pages for this check to mean anything";

    auto store = open();
    ASSERT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0);
    for (int i = 0; i < 10; ++i)
        store->setInt(key(i * 1999), i);
    ASSERT_TRUE(store->flush());
    const std::uintmax_t walBytes = fs::file_size(path + "-wal");
    constexpr std::uintmax_t kWalHeader = 32, kFrameHeader = 24;
    const std::uintmax_t frames = (walBytes - kWalHeader) / (pageSize + kFrameHeader);
    // Ten leaves, their parents and the root, at worst, and the page of the change-log
    // position; never the table.
    EXPECT_GE(frames, 1u);
    EXPECT_LE(frames, 25u) << "of " << dbPages << " pages";
}

// A commit that fails keeps its changes, tells the player once, and goes in once the
// database takes writes again; the player hears of that once too.
TEST_F(SqliteStoreTest, FailedCommitKeepsChangesAndTriesAgain) {
    SqliteStoreOptions options;
    options.busyTimeoutMs = 0;
    options.retryDelayMs = 1;
    int commits = 0;
    options.onCommitted = [&](const SqliteSaveReport&) { ++commits; };
    auto store = open(options);
    store->setInt("a", 1);
    store->setInt("b", 2);
    ASSERT_TRUE(store->flush());
    ASSERT_EQ(commits, 1);

    store->setInt("a", 10);
    store->deleteKey("b");
    store->setString("c", "new");
    {
        RawConnection other(path);
        other.exec("BEGIN IMMEDIATE"); // holds the write lock, as another program could
        LogCapture log;
        EXPECT_FALSE(store->flush());
        store->setInt("d", 4);
        EXPECT_FALSE(store->flush()) << "still locked";
        EXPECT_EQ(commits, 1);
        ASSERT_EQ(log.problems().size(), 1u) << "one line, not one per attempt";
        EXPECT_NE(log.problems()[0].text.find(path), std::string::npos);
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(store->getInt("a"), 10); // memory is unaffected by the failure
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(commits, 2) << "the waiting saves go in as one commit";
    std::vector<engine::SaveNotice> notices = store->takeNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, engine::SaveNotice::Kind::SavingFailing);
    EXPECT_NE(notices[0].text.find("another program is using the save"), std::string::npos)
        << notices[0].text;
    EXPECT_EQ(notices[1].kind, engine::SaveNotice::Kind::SavingWorksAgain);
    EXPECT_TRUE(store->takeNotices().empty()) << "each notice is handed out once";
    store.reset();

    store = open();
    EXPECT_EQ(store->getInt("a"), 10);
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getString("c"), "new");
    EXPECT_EQ(store->getInt("d"), 4);
}

TEST_F(SqliteStoreTest, MissingFoldersAreCreated) {
    const std::string nested = dir.file("saves/slot 1/prefs.db");
    {
        auto store = engine::openSqliteStore(nested);
        store->setInt("coins", 12);
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(engine::openSqliteStore(nested)->getInt("coins"), 12);
}

// A save that is merely locked by someone else is not damaged: it must stay where it is.
TEST_F(SqliteStoreTest, LockedSaveIsLeftInPlaceAndTheSessionRunsInMemory) {
    open()->setInt("coins", 99);
    SqliteStoreOptions options;
    options.busyTimeoutMs = 0;
    options.openRetryDelayMs = 1;
    {
        RawConnection other(path);
        other.exec("PRAGMA locking_mode = EXCLUSIVE");
        other.exec("BEGIN EXCLUSIVE");
        other.exec("UPDATE prefs SET value = value");
        other.exec("COMMIT"); // exclusive mode keeps the lock after the commit

        LogCapture log;
        std::string moved = "unset";
        auto store = engine::openSqliteStore(path, options, &moved);
        EXPECT_EQ(moved, "");
        EXPECT_EQ(store->size(), 0u);
        ASSERT_EQ(log.problems().size(), 1u);
        EXPECT_NE(log.problems()[0].text.find("in-memory"), std::string::npos);
        store->setInt("coins", 1); // must not reach the file
    }
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(open()->getInt("coins"), 99);
}

struct UnusablePath {
    const char* name;
    std::function<std::string(const TempDir&)> prepare; // returns the store path
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const UnusablePath& c, std::ostream* os) {
    *os << c.name;
}

class SqliteStoreUnusablePathTest : public ::testing::TestWithParam<UnusablePath> {};

TEST_P(SqliteStoreUnusablePathTest, FallsBackToMemoryWithOneLogLine) {
    TempDir dir;
    const std::string path = GetParam().prepare(dir);
    LogCapture log;
    auto store = engine::openSqliteStore(path);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].text.find(path), std::string::npos);
    EXPECT_NE(log.problems()[0].text.find("in-memory"), std::string::npos);
    store->setInt("coins", 3);
    store->save();
    EXPECT_EQ(store->getInt("coins"), 3); // the game still runs
    EXPECT_FALSE(fs::is_regular_file(path));
}

const UnusablePath kUnusablePaths[] = {
    {"ParentIsAFile",
     [](const TempDir& dir) {
         testsupport::writeFile(dir.path() / "file", "x");
         return dir.file("file/prefs.db");
     }},
    {"PathIsAFolder",
     [](const TempDir& dir) {
         fs::create_directories(dir.path() / "prefs.db" / "inside");
         return dir.file("prefs.db");
     }},
};

INSTANTIATE_TEST_SUITE_P(Store, SqliteStoreUnusablePathTest, ::testing::ValuesIn(kUnusablePaths),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
