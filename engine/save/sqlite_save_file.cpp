#include "engine/save/sqlite_save_file.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/std_compat.h"

namespace engine::sqlite {
namespace {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the save format stores 32-bit values");

OpenedSave outcome(OpenStatus status, std::string reason) {
    OpenedSave result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

OpenedSave ok() {
    return outcome(OpenStatus::Ok, {});
}

OpenedSave outcome(const Error& err) {
    return outcome(meansUnreadableFile(err.code) ? OpenStatus::Unreadable : OpenStatus::Unavailable,
                   err.message);
}

/// Runs a statement whose first row's first column is wanted as text.
Error firstText(sqlite3* db, const char* sql, std::string& out) {
    Stmt stmt;
    if (Error err = prepare(db, sql, stmt)) return err;
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt.get(), 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return {};
    }
    if (rc == SQLITE_DONE) return Error{SQLITE_ERROR, std::string(sql) + ": no result"};
    return errorOf(db, sqlite3_extended_errcode(db), sql);
}

/// Every connection to a file under inspection is closed as it was found: closing the
/// last connection normally checkpoints the WAL into the file and deletes it, and
/// that must not happen to a file about to be moved aside.
Error openConnection(const std::string& path, int flags, int busyTimeoutMs, Db& out) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                   flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    out.reset(raw); // a handle comes back even on failure and must be closed
    if (rc != SQLITE_OK) return errorOf(raw, rc, "open");
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return {};
}

/// The file must pass SQLite's own consistency check before its rows are trusted.
/// It has a connection of its own so that it can run while the rows load.
OpenedSave checkIntegrity(const std::string& path, int busyTimeoutMs, bool full) {
    Db db;
    if (Error err = openConnection(path, SQLITE_OPEN_READWRITE, busyTimeoutMs, db)) {
        return outcome(err);
    }
    std::string verdict;
    if (Error err = firstText(
            db.get(), full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)", verdict)) {
        return outcome(err);
    }
    if (verdict != "ok") {
        return outcome(OpenStatus::Unreadable, "integrity check failed: " + verdict);
    }
    return ok();
}

struct SchemaRow {
    std::string type, name, sql;
};

/// Accepts an empty new file or exactly our one table at our version; nothing else
/// (an older or newer save, another program's database, an added trigger) is trusted.
OpenedSave checkSchema(sqlite3* db, bool& fresh) {
    Stmt stmt;
    if (Error err = prepare(db, "SELECT type, name, sql FROM sqlite_schema", stmt)) {
        return outcome(err);
    }
    std::vector<SchemaRow> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        auto text = [&](int col) {
            const auto* t = sqlite3_column_text(stmt.get(), col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        rows.push_back({text(0), text(1), text(2)});
    }
    if (rc != SQLITE_DONE) return outcome(errorOf(db, sqlite3_extended_errcode(db), "schema"));

    std::string version;
    if (Error err = firstText(db, "PRAGMA user_version", version)) return outcome(err);

    fresh = version == "0" && rows.empty();
    if (fresh) return ok();
    const bool ours = version == std::to_string(kSchemaVersion) && rows.size() == 1 &&
                      rows[0].type == "table" && rows[0].name == "prefs" &&
                      rows[0].sql == kCreateTableSql;
    if (!ours) {
        return outcome(OpenStatus::Unreadable, "unexpected schema (user_version " + version + ", " +
                                                   std::to_string(rows.size()) +
                                                   " schema objects)");
    }
    return ok();
}

OpenedSave createSchema(sqlite3* db) {
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    Error err = exec(db, "BEGIN IMMEDIATE");
    if (!err) err = exec(db, std::string(kCreateTableSql).c_str());
    if (!err) err = exec(db, setVersion.c_str());
    if (!err) err = exec(db, "COMMIT");
    if (err) {
        exec(db, "ROLLBACK");
        return outcome(err);
    }
    return ok();
}

/// Decodes one row; false when the row is not something this store writes.
bool decodeRow(sqlite3_stmt* stmt, std::string& key, PrefMap::Value& value) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_BLOB ||
        sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
        return false;
    }
    const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    key.assign(keyBytes ? keyBytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));

    const int valueType = sqlite3_column_type(stmt, 2);
    switch (sqlite3_column_int64(stmt, 1)) {
    case static_cast<int>(PrefType::Int): {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max()) {
            return false;
        }
        value.emplace<int>(static_cast<int>(v));
        return true;
    }
    case static_cast<int>(PrefType::Float): {
        const sqlite3_int64 bits = sqlite3_column_int64(stmt, 2);
        if (valueType != SQLITE_INTEGER || bits < 0 ||
            bits > std::numeric_limits<std::uint32_t>::max()) {
            return false;
        }
        value.emplace<float>(compat::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        return true;
    }
    case static_cast<int>(PrefType::String): {
        if (valueType != SQLITE_BLOB) return false;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
        value.emplace<std::string>(bytes ? bytes : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
        return true;
    }
    default:
        return false;
    }
}

/// One scan in key order, so every row is appended at the end of the map.
OpenedSave loadRows(sqlite3* db) {
    OpenedSave loaded;
    Stmt stmt;
    if (Error err = prepare(db, "SELECT key, type, value FROM prefs ORDER BY key", stmt)) {
        return outcome(err);
    }
    std::size_t row = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::string key;
        PrefMap::Value value;
        if (!decodeRow(stmt.get(), key, value)) {
            return outcome(OpenStatus::Unreadable,
                           "row " + std::to_string(row) + " holds an unknown type or value");
        }
        loaded.entries.append(std::move(key), std::move(value));
        ++row;
    }
    if (rc != SQLITE_DONE) return outcome(errorOf(db, sqlite3_extended_errcode(db), "load"));
    loaded.status = OpenStatus::Ok;
    return loaded;
}

} // namespace

int bindValue(sqlite3_stmt* stmt, int typeIndex, const PrefMap::Value& value) {
    int rc = sqlite3_bind_int(stmt, typeIndex, static_cast<int>(value.index()));
    if (rc != SQLITE_OK) return rc;
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, typeIndex + 1, *i);
    if (const float* f = std::get_if<float>(&value)) {
        return sqlite3_bind_int64(stmt, typeIndex + 1, compat::bit_cast<std::uint32_t>(*f));
    }
    return bindBytes(stmt, typeIndex + 1, std::get<std::string>(value));
}

OpenedSave openSaveFile(const std::string& path, int busyTimeoutMs, bool fullIntegrityCheck) {
    Db db;
    if (Error err =
            openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs, db)) {
        return outcome(err);
    }

    // The check and the load each read every page, so they overlap on two threads;
    // the loaded rows count only once the check has passed. Nothing is written
    // before both are done: a rejected file is moved aside as it was found.
    OpenedSave checked;
    const auto check = [&] { checked = checkIntegrity(path, busyTimeoutMs, fullIntegrityCheck); };
    std::thread checker;
    if constexpr (compat::kThreads) {
        try {
            checker = std::thread(check);
        } catch (const std::system_error&) {
            check(); // no thread to be had: check first, then load
        }
    } else {
        check();
    }
    bool fresh = false;
    OpenedSave result = checkSchema(db.get(), fresh);
    if (result.status == OpenStatus::Ok && !fresh) result = loadRows(db.get());
    if (checker.joinable()) checker.join();
    if (checked.status != OpenStatus::Ok) return checked;
    if (result.status != OpenStatus::Ok) return result;

    if (fresh) {
        // Only possible before the first page is written and before WAL mode.
        const std::string pageSize = "PRAGMA page_size = " + std::to_string(kPageSize);
        if (Error err = exec(db.get(), pageSize.c_str())) return outcome(err);
    }
    std::string mode;
    if (Error err = firstText(db.get(), "PRAGMA journal_mode = WAL", mode)) return outcome(err);
    result.walMode = mode == "wal";
    // FULL: a save that returned has its WAL frames on disk, so it survives power loss too.
    if (Error err = exec(db.get(), "PRAGMA synchronous = FULL")) return outcome(err);

    if (fresh) {
        if (OpenedSave r = createSchema(db.get()); r.status != OpenStatus::Ok) return r;
    }

    // Accepted: a clean close may now fold the WAL back into the file.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.status = OpenStatus::Ok;
    result.db = std::move(db);
    return result;
}

} // namespace engine::sqlite
