// Behaviour every preference store backend shares. The SQLite backend is also
// checked after save, close and reopen, so each value makes a trip through the file.
#include "engine/save/preference_store.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::PreferenceStore;
using testsupport::TempDir;
using Value = std::variant<int, float, std::string>;

// One row of the parameter table. The tests reach a store only through this row, so a new backend
// joins the whole suite by adding an entry to kBackends.
struct Backend {
    const char* name;
    // False makes checkLiveAndReopened stop after the live pass, because a second open would have
    // no file to read back.
    bool persistent;
    // Called once in SetUp and again for a reopen, both times with the same TempDir, so a
    // persistent backend must derive the same file path from it on both calls.
    std::function<std::unique_ptr<PreferenceStore>(const TempDir&)> open;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Backend& c, std::ostream* os) {
    *os << c.name;
}

// The names become test name suffixes, so they must be unique and made of characters GoogleTest
// accepts there, which rules out spaces.
const Backend kBackends[] = {
    {"Memory", false, [](const TempDir&) { return engine::makeMemoryStore(); }},
    {"Sqlite", true,
     [](const TempDir& dir) { return engine::openSqliteStore(dir.file("prefs.db")); }},
};

class SaveBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store = GetParam().open(dir); }

    /// Runs `check` on the live store, then again after a save and reopen.
    void checkLiveAndReopened(const std::function<void()>& check) {
        {
            // The inner braces end this trace before the second pass, so a failure after reopening
            // is not labelled "live" as well.
            SCOPED_TRACE("live");
            check();
        }
        if (!GetParam().persistent) return;
        store->save();
        // The old store has to be destroyed before the next open. Assigning directly would
        // evaluate open first, leaving two stores on one file for a moment.
        store.reset();
        store = GetParam().open(dir);
        SCOPED_TRACE("reopened");
        check();
    }

    // A variant holds one alternative at a time, so exactly one of the three setters runs.
    void write(const std::string& key, const Value& value) {
        if (auto* i = std::get_if<int>(&value)) store->setInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) store->setFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) store->setString(key, *s);
    }

    // Floats are compared by bit pattern: -0.0 == 0.0 and NaN != NaN would hide faults.
    void expectHolds(const std::string& key, const Value& value) {
        // The fallbacks must differ from the values the tests store; otherwise a read that wrongly
        // fell back would look like a correct one.
        constexpr int kIntFallback = -777;
        constexpr float kFloatFallback = 7.25f;
        const std::string kStringFallback = "fallback";
        const auto floatBits = [](float f) { return std::bit_cast<std::uint32_t>(f); };

        EXPECT_TRUE(store->hasKey(key));
        const int* i = std::get_if<int>(&value);
        // The key is read through all three getters, and only the one matching its type may return
        // the value. The string "42" must give -777 here, not 42.
        EXPECT_EQ(store->getInt(key, kIntFallback), i ? *i : kIntFallback);
        const float* f = std::get_if<float>(&value);
        EXPECT_EQ(floatBits(store->getFloat(key, kFloatFallback)),
                  floatBits(f ? *f : kFloatFallback));
        const std::string* s = std::get_if<std::string>(&value);
        EXPECT_EQ(store->getString(key, kStringFallback), s ? *s : kStringFallback);
    }

    // Declared before store so that it is destroyed after it; the store is closed before its
    // folder object goes away.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

// Appends rather than `"k" + std::to_string(n)`, which GCC 12 at -O3 flags with a
// false -Wrestrict warning.
std::string numberedKey(const char* prefix, std::size_t n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// Gives exact control over NaN payloads and denormals that ordinary literals cannot express.
// 0x7f800001, for example, has all exponent bits set, the quiet bit clear and a payload of 1.
float floatFromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

std::string allByteValues() {
    std::string s;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

// Fills 1048576 bytes with a pattern that repeats after 251 bytes: 0, 131, 11 and so on. As 251 is
// odd, the pattern does not line up with power-of-two blocks, so a swapped or repeated block
// changes the content.
std::string megabyteString() {
    std::string s(1 << 20, '\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>((i * 131) % 251);
    return s;
}

// The name is separate from the key because some keys are empty or hold unprintable bytes and
// would make poor failure labels.
struct ValueCase {
    const char* name;
    std::string key;
    Value value;
};

// Keys must stay distinct, since the test compares the store's size with the number of cases.
// Strings holding a NUL are built with an explicit length; without it "a\0b" would shrink to "a".
std::vector<ValueCase> valueCases() {
    using L = std::numeric_limits<float>;
    using I = std::numeric_limits<int>;
    return {
        {"int zero", "int.zero", 0},
        {"int minus one", "int.minus_one", -1},
        {"int max", "int.max", I::max()},
        {"int min", "int.min", I::min()},
        {"float zero", "float.zero", 0.0f},
        {"float negative zero", "float.negzero", -0.0f},
        {"float third", "float.third", 1.0f / 3.0f},
        {"float quiet NaN", "float.qnan", L::quiet_NaN()},
        {"float negative NaN", "float.negnan", floatFromBits(0xffc00000u)},
        {"float NaN payload", "float.nan_payload", floatFromBits(0x7fc0beefu)},
        {"float signalling NaN", "float.snan", floatFromBits(0x7f800001u)},
        {"float +inf", "float.inf", L::infinity()},
        {"float -inf", "float.neginf", -L::infinity()},
        {"float smallest denormal", "float.denorm_min", L::denorm_min()},
        {"float largest denormal", "float.denorm_max", floatFromBits(0x007fffffu)},
        {"float min normal", "float.min", L::min()},
        {"float max", "float.max", L::max()},
        {"float lowest", "float.lowest", L::lowest()},
        {"string empty", "str.empty", std::string()},
        {"string plain", "str.plain", std::string("Brass lantern")},
        {"string embedded NUL", "str.nul", std::string("a\0b", 3)},
        {"string only NUL", "str.only_nul", std::string(1, '\0')},
        {"string invalid UTF-8", "str.bad_utf8", std::string("\xff\xfe\x80\xc0\xaf")},
        {"string every byte", "str.all_bytes", allByteValues()},
        {"string that looks like an int", "str.numeric", std::string("42")},
        {"string that looks like a float", "str.real", std::string("1e3")},
        {"string one megabyte", "str.megabyte", megabyteString()},
        {"empty key", "", 5},
        {"key with NUL", std::string("k\0ey", 4), 6},
        {"key with high bytes", "k\xff\x80", 7},
        {"long key", std::string(1000, 'k'), 8},
    };
}

TEST_P(SaveBackendTest, ValuesReadBackExactlyAndOnlyAsTheirType) {
    const auto cases = valueCases();
    for (const auto& c : cases)
        write(c.key, c.value);
    checkLiveAndReopened([&] {
        // Catches keys that were dropped, merged or added, which the lookups below could miss in
        // part.
        EXPECT_EQ(store->size(), cases.size());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            expectHolds(c.key, c.value);
        }
        EXPECT_FALSE(store->hasKey("missing"));
        EXPECT_EQ(store->getInt("missing", 3), 3);
        EXPECT_EQ(store->getString("missing", "dflt"), "dflt");
    });
}

// Covers the nine pairs of old and new type. The key number is from * 10 + to, so float to string
// is k12, and no two pairs share a key.
TEST_P(SaveBackendTest, OverwriteReplacesValueAndType) {
    const Value samples[] = {41, 2.5f, std::string("forty-one")};
    std::vector<std::pair<std::string, Value>> expected;
    for (std::size_t from = 0; from < 3; ++from) {
        for (std::size_t to = 0; to < 3; ++to) {
            const std::string key = numberedKey("k", from * 10 + to);
            write(key, samples[from]);
            Value second = samples[to];
            // When both types match, the sample would equal the first write and a lost overwrite
            // would go unnoticed, so a different value is used, such as 42 after 41.
            if (from == to) second = to == 0 ? Value(42) : to == 1 ? Value(3.5f) : Value("other");
            write(key, second);
            expected.emplace_back(key, second);
        }
    }
    checkLiveAndReopened([&] {
        EXPECT_EQ(store->size(), expected.size());
        for (const auto& [key, value] : expected) {
            SCOPED_TRACE(key);
            expectHolds(key, value);
        }
    });
}

TEST_P(SaveBackendTest, DeleteKeyRemovesOnlyThatKey) {
    store->setInt("keep", 1);
    store->setInt("drop", 2);
    store->setString("readd", "old");
    // The empty check is there for its side effect: a persistent backend saves and reopens, so the
    // deletions below act on stored rows and not on writes still pending.
    checkLiveAndReopened([] {});
    store->deleteKey("drop");
    // Deleting an absent key must change nothing; the final size of 2 confirms it.
    store->deleteKey("never.written");
    // Deleting and rewriting a key before the next save must end with the later write, not with
    // the deletion.
    store->deleteKey("readd");
    store->setString("readd", "new");
    checkLiveAndReopened([&] {
        EXPECT_FALSE(store->hasKey("drop"));
        EXPECT_EQ(store->getInt("drop", -1), -1);
        expectHolds("keep", 1);
        expectHolds("readd", std::string("new"));
        EXPECT_EQ(store->size(), 2u);
    });
}

TEST_P(SaveBackendTest, DeleteAllEmptiesTheStore) {
    for (int i = 0; i < 50; ++i)
        store->setInt(numberedKey("k", static_cast<std::size_t>(i)), i);
    checkLiveAndReopened([] {});
    store->deleteAll();
    checkLiveAndReopened([&] {
        EXPECT_EQ(store->size(), 0u);
        EXPECT_FALSE(store->hasKey("k7"));
        // An empty prefix matches any key, so this checks the listing separately from size and
        // lookup.
        EXPECT_TRUE(store->keysWithPrefix("").empty());
    });
}

TEST_P(SaveBackendTest, DeleteAllThenWritesKeepsOnlyTheNewWrites) {
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setInt("c", 3);
    checkLiveAndReopened([] {});
    // Order matters from here: a, b and c predate the clear and must go, while later writes must
    // survive it. Key e is both written and deleted after the clear, so it must not appear either.
    store->deleteAll();
    store->setString("b", "again");
    store->setInt("d", 4);
    store->setInt("e", 5);
    store->deleteKey("e");
    checkLiveAndReopened([&] {
        EXPECT_EQ(store->keysWithPrefix(""), (std::vector<std::string>{"b", "d"}));
        expectHolds("b", std::string("again"));
        expectHolds("d", 4);
    });
}

// Byte order is unsigned: "ab\x80" sorts after "abc", and "ab" itself matches prefix "ab".
TEST_P(SaveBackendTest, KeysWithPrefixInByteOrderWithExactBoundaries) {
    // The explicit length keeps the trailing NUL, making this a three-byte key distinct from "ab".
    const std::string nul("ab\0", 3);
    const std::vector<std::string> sorted = {"",    "a",      "ab",     nul,      "ab\x01",
                                             "abc", "ab\x7f", "ab\x80", "ab\xff", "ab\xff\xff",
                                             "ac",  "b",      "\xff"};
    // Written out of order so the store has to do the sorting.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        store->setInt(*it, 1);

    struct Case {
        std::string prefix;
        std::vector<std::string> expected;
    };
    // The 0xff prefixes matter because an upper bound made by adding one to the last byte has no
    // room there. "aa" and "zz" fall in gaps between stored keys, and "\xff\xff" lies past the
    // last one.
    const Case cases[] = {
        {"", sorted},
        {"a", {"a", "ab", nul, "ab\x01", "abc", "ab\x7f", "ab\x80", "ab\xff", "ab\xff\xff", "ac"}},
        {"ab", {"ab", nul, "ab\x01", "abc", "ab\x7f", "ab\x80", "ab\xff", "ab\xff\xff"}},
        {nul, {nul}},
        {"ab\xff", {"ab\xff", "ab\xff\xff"}},
        {"abc", {"abc"}},
        {"abcd", {}},
        {"\xff", {"\xff"}},
        {"\xff\xff", {}},
        {"aa", {}},
        {"zz", {}},
    };
    checkLiveAndReopened([&] {
        for (const auto& c : cases) {
            // PrintToString quotes the prefix and escapes its bytes, so empty and unprintable
            // prefixes stay readable in a failure.
            SCOPED_TRACE(::testing::PrintToString(c.prefix));
            EXPECT_EQ(store->keysWithPrefix(c.prefix), c.expected);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Store, SaveBackendTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
