// The change log after what a crash or a power cut can leave of it: a torn last
// record, flipped bits, records of an older log behind newer ones, records the
// database already holds. Reading takes exactly the records that follow the
// database without a gap, and nothing after the first one that does not.
#include "engine/save/change_log.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::ChangeLog;
using engine::ChangeSet;
using testsupport::TempDir;

ChangeSet setMoney(int money) {
    ChangeSet c;
    c.changes.emplace("Money", engine::PrefMap::Value(money));
    return c;
}

std::string encoded(const ChangeSet& c) {
    std::string bytes;
    engine::encodeChangeSet(c, bytes);
    return bytes;
}

/// Sequence numbers of what reading after `applied` gives.
std::vector<std::uint64_t> seqs(const ChangeLog::ReadResult& r) {
    std::vector<std::uint64_t> out;
    for (const ChangeLog::Record& rec : r.records)
        out.push_back(rec.seq);
    return out;
}

struct Damage {
    const char* name;
    /// Appends records through `log`, then may change the file's bytes.
    std::function<void(ChangeLog& log, const std::string& path)> make;
    std::uint64_t applied;               // what the database holds
    std::vector<std::uint64_t> expected; // what must be replayed
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

void appendRange(ChangeLog& log, std::uint64_t from, std::uint64_t to) {
    for (std::uint64_t s = from; s <= to; ++s)
        ASSERT_EQ(log.append(s, encoded(setMoney(static_cast<int>(s) * 10)), false), 0);
}

const Damage kDamages[] = {
    {"Whole", [](ChangeLog& log, const std::string&) { appendRange(log, 1, 4); }, 0, {1, 2, 3, 4}},
    {"RecordsTheDatabaseHoldsAreSkipped",
     [](ChangeLog& log, const std::string&) { appendRange(log, 1, 4); },
     2,
     {3, 4}},
    {"TornLastRecord",
     [](ChangeLog& log, const std::string& path) {
         appendRange(log, 1, 3);
         fs::resize_file(path, fs::file_size(path) - 3);
     },
     0,
     {1, 2}},
    {"FlippedBitInTheMiddle",
     [](ChangeLog& log, const std::string& path) {
         appendRange(log, 1, 3);
         std::string bytes = testsupport::readFile(path);
         bytes[bytes.size() / 2] ^= 0x10;
         testsupport::writeFile(path, bytes);
     },
     0,
     {1}},
    {"AGapStopsTheReplay",
     [](ChangeLog& log, const std::string&) {
         appendRange(log, 1, 2);
         appendRange(log, 4, 5);
     },
     0,
     {1, 2}},
    {"AGapAfterTheDatabase",
     [](ChangeLog& log, const std::string&) { appendRange(log, 5, 6); },
     3,
     {}},
    // A restart writes from the first byte once the database holds everything: what
    // is left of the older, longer log behind the new records is never replayed.
    {"AnOlderLogBehindANewerOne",
     [](ChangeLog& log, const std::string&) {
         appendRange(log, 1, 6);
         ASSERT_EQ(log.append(7, encoded(setMoney(70)), true), 0);
     },
     6,
     {7}},
    // A power cut that kept the old first page but not the new one.
    {"ANewerLogLostToAPowerCut",
     [](ChangeLog& log, const std::string&) { appendRange(log, 1, 6); },
     6,
     {}},
    {"ForeignBytes",
     [](ChangeLog&, const std::string& path) {
         testsupport::writeFile(path, std::string(300, '\x5a'));
     },
     0,
     {}},
};

class ChangeLogDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ChangeLogDamageTest, ReadsExactlyTheRecordsThatFollowTheDatabase) {
    TempDir dir;
    const std::string path = dir.file("save.db-log");
    std::unique_ptr<ChangeLog> log;
    ASSERT_EQ(ChangeLog::open(path, log).access, ChangeLog::Access::Owned);
    GetParam().make(*log, path);
    log.reset();

    ASSERT_EQ(ChangeLog::open(path, log).access, ChangeLog::Access::Owned);
    const ChangeLog::ReadResult read = log->read(GetParam().applied);
    EXPECT_EQ(seqs(read), GetParam().expected);
    for (const ChangeLog::Record& r : read.records) {
        engine::PrefMap map;
        r.changes.applyTo(map);
        EXPECT_EQ(map.getInt("Money", -1), static_cast<int>(r.seq) * 10) << "record " << r.seq;
    }
    // What comes next follows the last good record, over whatever was torn.
    const std::uint64_t next =
        read.records.empty() ? GetParam().applied + 1 : read.records.back().seq + 1;
    ASSERT_EQ(log->append(next, encoded(setMoney(1)), read.records.empty()), 0);
    EXPECT_EQ(seqs(log->read(GetParam().applied)).back(), next);
}

INSTANTIATE_TEST_SUITE_P(Log, ChangeLogDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeLog, EveryKindOfValueAndDeletesComeBackAsWritten) {
    ChangeSet c;
    c.clearAll = true;
    c.changes.emplace("i", engine::PrefMap::Value(-7));
    c.changes.emplace("f", engine::PrefMap::Value(-0.0f));
    c.changes.emplace(std::string("s\0x", 3), engine::PrefMap::Value(std::string("\xff\0", 2)));
    c.changes.emplace("gone", std::nullopt);
    ChangeSet back;
    ASSERT_TRUE(engine::decodeChangeSet(encoded(c), back));
    EXPECT_TRUE(back.clearAll);
    EXPECT_EQ(back.changes, c.changes);
    EXPECT_TRUE(std::signbit(std::get<float>(*back.changes.at("f"))));
    // Every shorter prefix is refused, never half read.
    const std::string bytes = encoded(c);
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(engine::decodeChangeSet(bytes.substr(0, n), back)) << n << " bytes";
}

TEST(ChangeLog, TheLogIsTheSavesLock) {
    TempDir dir;
    const std::string path = dir.file("save.db-log");
    std::unique_ptr<ChangeLog> first, second;
    ASSERT_EQ(ChangeLog::open(path, first).access, ChangeLog::Access::Owned);
    EXPECT_EQ(ChangeLog::open(path, second).access, ChangeLog::Access::InUse);
    // A clean close removes the file; the next opener makes a new one and holds it.
    first->removeFile();
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(ChangeLog::open(path, second).access, ChangeLog::Access::Owned);
    EXPECT_TRUE(fs::exists(path));
}

} // namespace
