/*
 * Builds a damaged save on disk from the fuzz bytes and checks that the store can still open it,
 * read it and keep a new value. A clean save is written first, then rows are put into its database
 * through SQLite directly, then a change log is laid beside it. One FuzzData is passed through all
 * these steps, so the order of the draws is part of what an input means: an added or moved draw
 * changes every choice after it. Each store is closed before the next step touches its files.
 */
#include "fuzz/store_target.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/save/change_log.h"
#include "engine/save/change_set.h"
#include "engine/save/preference_store.h"
#include "fuzz/fuzz_data.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Names for in.key() to pick from or extend, so that many rows and changes hit the same keys
// instead of scattering over random ones.
const std::vector<std::string>& knownKeys() {
    static const std::vector<std::string> keys = {
        "Money",
        "Experience",
        "Day",
        "IsRented0",
        "ShopName0",
        "ShopSignColor0",
        "Small Shelf",
        "Small Shelf_Count",
        "Small Shelf0_PosX",
        "Small Shelf0_RotY",
        "Small Shelf0_Item3",
        "Water Box",
        "Water Box_Count",
        "Water Box0_PosX",
        "Water Box0_Item0",
        "Water_Count",
        "Water0_PosX",
        "Water0_RotY",
        "ProducSellingPriceWater",
        "cashierHired",
        "cleanerHired",
        "Meet_Before_Seller",
        "AdConsent",
        "LastXPEarnedMoney",
        "QualitySetting",
        "MouseSensivity",
        "",
    };
    return keys;
}

// Binds a value of any SQLite type, whatever the column expects. Choices 4 and 5 both give NULL.
// The integer is widened before it is multiplied, so it can leave the range of int: 2147483647 * 3
// is stored as 6442450941.
void bindAny(FuzzData& in, sqlite3_stmt* st, int column) {
    switch (in.range(0, 5)) {
    case 0:
        sqlite3_bind_int64(st, column, static_cast<sqlite3_int64>(in.edgyInt()) * in.range(1, 3));
        break;
    case 1:
        sqlite3_bind_double(st, column, in.edgyFloat());
        break;
    case 2: {
        const std::string t = in.text();
        // SQLITE_TRANSIENT makes SQLite take its own copy; t is gone at the end of this case,
        // before the statement is stepped.
        sqlite3_bind_text(st, column, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case 3: {
        const std::string b = in.bytes(16);
        sqlite3_bind_blob(st, column, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_null(st, column);
    }
}

/// Rows of any kind straight into the database, behind the store's back.
void writeRows(FuzzData& in, const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, and that handle has to be closed
        // too.
        sqlite3_close(db);
        return;
    }
    // One transaction around all rows spares a separate commit for each of up to 40 inserts.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                           -1, &st, nullptr) == SQLITE_OK) {
        const int rows = in.range(0, 40);
        for (int i = 0; i < rows && !in.exhausted(); ++i) {
            const std::string key = in.key(knownKeys());
            // Bound as a blob with its length, so NULs and invalid UTF-8 in the key go in
            // unchanged.
            sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            // The type code is drawn apart from the value, so the two often disagree, such as a
            // code for one type beside a blob or NULL.
            if (in.chance(80))
                sqlite3_bind_int(st, 2, in.range(-1, 4));
            else
                bindAny(in, st, 2);
            bindAny(in, st, 3);
            // The result is not looked at: a row the database refuses is simply left out. The
            // reset readies the statement for the next row, which binds all three parameters anew.
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    // If the prepare failed, st is still null, which sqlite3_finalize accepts.
    sqlite3_finalize(st);
    if (in.chance(20)) {
        const std::string sql =
            "UPDATE meta SET value = " + std::to_string(in.edgyInt()) + " WHERE name = 'applied'";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (in.chance(5)) {
        const std::string sql = "PRAGMA user_version = " + std::to_string(in.range(-2, 5));
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// Draws up to 12 changes. An empty optional stands for a deletion, and a key drawn twice keeps its
// last change, so the set can hold fewer entries than n.
engine::ChangeSet changeSet(FuzzData& in) {
    engine::ChangeSet c;
    c.clearAll = in.chance(10);
    const int n = in.range(0, 12);
    for (int i = 0; i < n; ++i) {
        std::optional<engine::PrefMap::Value> v;
        switch (in.range(0, 3)) {
        case 0:
            v = in.edgyInt();
            break;
        case 1:
            v = in.edgyFloat();
            break;
        case 2:
            v = in.text();
            break;
        default:
            break; // a deletion
        }
        c.changes[in.key(knownKeys())] = std::move(v);
    }
    return c;
}

/// A change log beside the database: good records with any payload, then damage.
void writeLog(FuzzData& in, const std::string& path) {
    const std::string logPath = path + "-log";
    // Of the four choices, 0 leaves no log, 1 writes raw bytes as the whole file, and 2 and 3 both
    // build a log through ChangeLog.
    switch (in.range(0, 3)) {
    case 0:
        return;
    case 1: {
        std::ofstream(logPath, std::ios::binary) << in.bytes(200);
        return;
    }
    default: {
        std::unique_ptr<engine::ChangeLog> log;
        if (engine::ChangeLog::open(logPath, log).access != engine::ChangeLog::Access::Owned)
            return;
        const int records = in.range(1, 4);
        // Numbering starts at 1 or anywhere in 32 bits. A record may also carry a random number
        // while seq still advances, which gives runs such as 1, 900, 3 with gaps or steps
        // backwards.
        std::uint64_t seq = in.chance(70) ? 1 : static_cast<std::uint64_t>(in.u32());
        for (int i = 0; i < records; ++i) {
            std::string payload;
            if (in.chance(75))
                engine::encodeChangeSet(changeSet(in), payload);
            else
                payload = in.bytes(64);
            log->append(in.chance(85) ? seq : static_cast<std::uint64_t>(in.u32()), payload, false);
            ++seq;
        }
        // The log is closed before its size is read and its bytes are changed from outside.
        log.reset();
        if (in.chance(40)) {
            // Cut short, or one byte flipped.
            std::error_code ec;
            const auto size = fs::file_size(logPath, ec);
            // An empty file has no byte to damage, and a size of 0 would make the remainder below
            // divide by zero.
            if (ec || size == 0) return;
            // The remainder lies in 0 to size - 1, so a cut removes at least one byte and an
            // overwrite stays within the file.
            const auto at = static_cast<std::uintmax_t>(in.u32()) % size;
            if (in.chance(50)) {
                fs::resize_file(logPath, at, ec);
            } else {
                // Opening for reading as well as writing keeps the contents; writing alone would
                // empty the file first.
                std::fstream f(logPath, std::ios::binary | std::ios::in | std::ios::out);
                f.seekp(static_cast<std::streamoff>(at));
                // The | 1 makes the byte odd, so it is not zero even when the input has run out.
                f.put(static_cast<char>(in.byte() | 1));
            }
        }
    }
    }
}

// Asks for each key as every type, whatever type it was stored with. The results are dropped: the
// point is that the reads return.
void readEverything(engine::PreferenceStore& store) {
    for (const std::string& key : store.keysWithPrefix("")) {
        (void)store.hasKey(key);
        (void)store.getInt(key, 7);
        (void)store.getFloat(key, 7.0f);
        (void)store.getString(key, "x");
    }
    (void)store.size();
}

} // namespace

StoreTarget::StoreTarget(std::string folder) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
    path_ = (fs::path(folder_) / "save.sqlite3").string();
}

std::string StoreTarget::run(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        fs::remove_all(entry.path(), ec);
    FuzzData in(data, size);

    // A real save to start from, closed cleanly, then tampered with.
    {
        auto store = engine::openSqliteStore(path_);
        // The first draw of every input; it is made before writeRows and writeLog take theirs.
        store->setInt("Money", in.edgyInt());
        store->setString("ShopName0", "Corner Market");
        store->save();
        store->flush();
    }
    writeRows(in, path_);
    writeLog(in, path_);

    bool mayWrite = false;
    {
        auto store = engine::openSqliteStore(path_);
        readEverything(*store);
        // A store that says nothing has opened the save for writing.
        mayWrite = store->takeNotices().empty();
        store->setInt("fuzz.kept", 1);
        store->save();
        // flush() stands first in the condition so that it runs even when mayWrite is false; only
        // its failure is excused then.
        if (!store->flush() && mayWrite) return "a save after opening did not reach the disk";
        readEverything(*store);
    }
    if (!mayWrite) return {};
    // The store above was closed at the end of its block, so this one has to find the value on
    // disk and not in the other's memory.
    auto again = engine::openSqliteStore(path_);
    if (again->getInt("fuzz.kept", 0) != 1) return "what was saved after opening was lost";
    return {};
}

} // namespace fuzz
