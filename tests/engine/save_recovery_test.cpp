// A damaged or foreign save file is moved aside, reported once, and replaced by
// an empty store; its bytes are kept for a bug report. A save this version only
// partly understands is not damaged: unknown rows are skipped, a newer version's
// file is left as it is.
#include "engine/save/preference_store.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::LogCapture;
using testsupport::TempDir;

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng() & 0xff);
    return s;
}

void writeRealStore(const std::string& path, int keys) {
    auto store = engine::openSqliteStore(path);
    for (int i = 0; i < keys; ++i) {
        store->setString("item." + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
}

void execRaw(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Leaves a store whose rows are intact but whose list of free pages is garbage:
// reading every row still works, so only the integrity check at open can catch it,
// and the next save would hand out broken pages.
void writeStoreWithBrokenFreeList(const std::string& path) {
    {
        auto store = engine::openSqliteStore(path);
        for (int i = 0; i < 3000; ++i)
            store->setString("item." + std::to_string(i), std::string(200, 'x'));
        store->save();
        for (int i = 0; i < 2900; ++i)
            store->deleteKey("item." + std::to_string(i));
    }
    std::string db = testsupport::readFile(path);
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<std::uint8_t>(db[at + i]);
        return v;
    };
    const std::uint32_t pageSize = be32(16) >> 16;
    const std::uint32_t trunk = be32(32); // first free-list trunk page, numbered from 1
    ASSERT_GT(be32(36), 0u) << "deleting rows should have freed pages";
    db.replace((trunk - 1) * pageSize, 16, 16, '\xee');
    testsupport::writeFile(path, db);
}

struct DamagedSave {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool withWal = false; // also leave a garbage -wal file next to it
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DamagedSave& c, std::ostream* os) {
    *os << c.name;
}

const DamagedSave kDamagedSaves[] = {
    {"RandomBytes", [](const std::string& p) { testsupport::writeFile(p, randomBytes(65536, 1)); }},
    {"TextFile",
     [](const std::string& p) { testsupport::writeFile(p, "coins = 12\nlevel = 3\n"); }},
    {"TruncatedStore",
     [](const std::string& p) {
         writeRealStore(p, 3000);
         fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"ForeignDatabase",
     [](const std::string& p) { execRaw(p, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"VersionOneWithAnExtraTable",
     [](const std::string& p) {
         writeRealStore(p, 10);
         execRaw(p, "DROP TABLE meta; PRAGMA user_version = 1; CREATE TABLE x(y)");
     }},
    {"ExtraTrigger",
     [](const std::string& p) {
         writeRealStore(p, 10);
         execRaw(p, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     }},
    {"BrokenFreeList", writeStoreWithBrokenFreeList},
    {"GarbageWithWalSibling",
     [](const std::string& p) {
         testsupport::writeFile(p, randomBytes(8192, 2));
         testsupport::writeFile(p + "-wal", randomBytes(4096, 3));
     },
     true},
};

class SaveRecoveryTest : public ::testing::TestWithParam<DamagedSave> {
protected:
    TempDir dir;
    std::string path = dir.file("prefs.db");
};

TEST_P(SaveRecoveryTest, DamagedSaveIsMovedAsideAndAnEmptyStoreStarts) {
    GetParam().make(path);
    const std::string original = testsupport::readFile(path);
    const std::string originalWal = GetParam().withWal ? testsupport::readFile(path + "-wal") : "";

    LogCapture log;
    std::string moved;
    auto store = engine::openSqliteStore(path, &moved);
    ASSERT_NE(store, nullptr);

    EXPECT_TRUE(
        std::regex_match(moved.substr(path.size()), std::regex(R"(\.corrupt-\d{8}T\d{6}Z)")))
        << moved;
    EXPECT_EQ(moved.substr(0, path.size()), path);
    // Moved, not rewritten. (Compared as a bool: printing a mismatch of binary files is useless.)
    EXPECT_TRUE(testsupport::readFile(moved) == original) << moved;
    if (GetParam().withWal) {
        EXPECT_TRUE(testsupport::readFile(moved + "-wal") == originalWal) << moved << "-wal";
    }
    // Nothing useless beside the copy: the -shm index is only ever rebuilt from a -wal.
    EXPECT_FALSE(fs::exists(moved + "-shm"));
    const std::vector<engine::SaveNotice> notices = store->takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, engine::SaveNotice::Kind::MovedAside);
    EXPECT_EQ(notices[0].movedTo, moved);
    EXPECT_NE(notices[0].text.find(moved), std::string::npos) << notices[0].text;

    ASSERT_EQ(log.problems().size(), 1u);
    const std::string line = log.problems()[0].text;
    EXPECT_NE(line.find("'" + path + "'"), std::string::npos) << line;
    EXPECT_NE(line.find("'" + moved + "'"), std::string::npos) << line;

    // The new store is a real, healthy save at the old path.
    EXPECT_EQ(store->size(), 0u);
    store->setInt("coins", 5);
    store.reset();
    std::string movedAgain = "unset";
    store = engine::openSqliteStore(path, &movedAgain);
    EXPECT_EQ(movedAgain, "");
    EXPECT_EQ(store->getInt("coins"), 5);
    EXPECT_EQ(store->size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, SaveRecoveryTest, ::testing::ValuesIn(kDamagedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRecovery, RepeatedDamageKeepsEveryMovedCopy) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    LogCapture log;
    std::vector<std::string> moved(3);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        engine::openSqliteStore(path).reset(); // leave a healthy file, then damage it
        testsupport::writeFile(path, "damaged " + std::to_string(i));
        engine::openSqliteStore(path, &moved[i]);
    }
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(testsupport::readFile(moved[i]), "damaged " + std::to_string(i));
    }
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_NE(moved[1], moved[2]);
}

// A zero-byte file is what a crash right after creating the save leaves: just empty.
TEST(SaveRecovery, EmptyFileIsAFreshStoreNotDamage) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    testsupport::writeFile(path, "");
    LogCapture log;
    std::string moved = "unset";
    auto store = engine::openSqliteStore(path, &moved);
    EXPECT_EQ(moved, "");
    EXPECT_TRUE(log.problems().empty());
    store->setInt("coins", 1);
    store.reset();
    EXPECT_EQ(engine::openSqliteStore(path)->getInt("coins"), 1);
}

} // namespace

namespace {

struct UnknownRow {
    const char* name;
    const char* sql; // damages the row of 'item.3'
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const UnknownRow& c, std::ostream* os) {
    *os << c.name;
}

class SaveUnknownRowTest : public ::testing::TestWithParam<UnknownRow> {};

// A row this version cannot read costs that one value, not the save: the rest loads,
// the row stays in the file as it was, and the player hears that something was left out.
TEST_P(SaveUnknownRowTest, TheRowIsSkippedAndTheRestKept) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    writeRealStore(path, 10);
    execRaw(path, GetParam().sql);
    {
        LogCapture log;
        std::string moved = "unset";
        auto store = engine::openSqliteStore(path, &moved);
        EXPECT_EQ(moved, "");
        EXPECT_EQ(store->size(), 9u);
        EXPECT_FALSE(store->hasKey("item.3"));
        EXPECT_EQ(store->getString("item.4"), std::string(200, 'e'));
        ASSERT_EQ(log.problems().size(), 1u);
        EXPECT_NE(log.problems()[0].text.find("'item.3'"), std::string::npos)
            << log.problems()[0].text;
        const std::vector<engine::SaveNotice> notices = store->takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, engine::SaveNotice::Kind::SkippedValues);
        EXPECT_NE(notices[0].text.find("1 saved value"), std::string::npos) << notices[0].text;
        store->setInt("item.5", 5); // the session saves as usual
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT count(*) FROM prefs WHERE key = CAST('item.3' AS BLOB)",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1) << "the unknown row is left in the file";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(engine::openSqliteStore(path)->getInt("item.5"), 5);
}

const UnknownRow kUnknownRows[] = {
    {"UnknownType", "UPDATE prefs SET type = 9 WHERE key = CAST('item.3' AS BLOB)"},
    {"IntOutOfRange",
     "UPDATE prefs SET type = 0, value = 4294967296 WHERE key = CAST('item.3' AS BLOB)"},
    {"FloatAsText", "UPDATE prefs SET type = 1, value = 'x' WHERE key = CAST('item.3' AS BLOB)"},
};

INSTANTIATE_TEST_SUITE_P(Store, SaveUnknownRowTest, ::testing::ValuesIn(kUnknownRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A newer version's save is neither moved nor changed: this version plays without
// saving and says why.
TEST(SaveRecovery, ANewerVersionsSaveIsLeftUntouched) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    writeRealStore(path, 10);
    execRaw(path, "PRAGMA user_version = 3; CREATE TABLE inventory(slot INTEGER)");
    const std::string before = testsupport::readFile(path);
    {
        LogCapture log;
        std::string moved = "unset";
        auto store = engine::openSqliteStore(path, &moved);
        EXPECT_EQ(moved, "");
        EXPECT_EQ(store->size(), 0u);
        ASSERT_EQ(log.problems().size(), 1u);
        EXPECT_NE(log.problems()[0].text.find("newer version"), std::string::npos);
        const std::vector<engine::SaveNotice> notices = store->takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, engine::SaveNotice::Kind::NotSaving);
        EXPECT_NE(notices[0].text.find("newer version"), std::string::npos) << notices[0].text;
        store->setInt("coins", 1);
        store->save();
    }
    EXPECT_TRUE(testsupport::readFile(path) == before);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string(), path) << "nothing beside it";
}

// A save of the first format gains the change-log position and keeps every value.
TEST(SaveRecovery, AVersionOneSaveIsUpgraded) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    writeRealStore(path, 10);
    execRaw(path, "DROP TABLE meta; PRAGMA user_version = 1");
    LogCapture log;
    auto store = engine::openSqliteStore(path);
    EXPECT_TRUE(log.problems().empty());
    EXPECT_EQ(store->size(), 10u);
    store->setInt("coins", 7);
    store.reset();
    store = engine::openSqliteStore(path);
    EXPECT_EQ(store->size(), 11u);
    EXPECT_EQ(store->getInt("coins"), 7);
}

} // namespace
