#include "engine/save/sqlite_save_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

#include "engine/core/std_compat.h"

namespace engine::sqlite {
namespace {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the save format stores 32-bit values");

inline constexpr std::string_view kUpsertAppliedSql =
    "INSERT INTO meta(name, value) VALUES('applied', ?1)"
    " ON CONFLICT(name) DO UPDATE SET value = excluded.value";

OpenedSave outcome(OpenStatus status, std::string reason, int code = 0) {
    OpenedSave result;
    result.status = status;
    result.reason = std::move(reason);
    result.code = code;
    return result;
}

OpenedSave ok() {
    return outcome(OpenStatus::Ok, {});
}

/// Only a file that was read and found damaged counts as unreadable; a file that
/// could not be opened (no file handle left, no permission) is not damaged.
OpenedSave outcome(sqlite3* db, const Error& err) {
    OpenStatus status = OpenStatus::Unavailable;
    switch (err.code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        status = OpenStatus::Unreadable;
        break;
    case SQLITE_READONLY:
        status = OpenStatus::ReadOnly;
        break;
    case SQLITE_CANTOPEN: {
        const int e = db ? sqlite3_system_errno(db) : 0;
        if (e == EACCES || e == EPERM || e == EROFS) status = OpenStatus::ReadOnly;
        break;
    }
    default:
        break;
    }
    OpenedSave result = outcome(status, err.message, err.code);
    if (db) result.systemErrno = sqlite3_system_errno(db);
    return result;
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
Error openConnection(const std::string& path, int flags, const OpenOptions& options, Db& out) {
    sqlite3* raw = nullptr;
    std::string name = path;
    if (options.immutable) {
        // As a URI, so that SQLite needs no -shm file: it could not make one.
        name = "file:";
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                static const char kHex[] = "0123456789ABCDEF";
                name += '%';
                name += kHex[(c >> 4) & 0xf];
                name += kHex[c & 0xf];
            } else {
                name += c;
            }
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    const int rc = sqlite3_open_v2(name.c_str(), &raw,
                                   flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    out.reset(raw); // a handle comes back even on failure and must be closed
    if (rc != SQLITE_OK) return errorOf(raw, rc, "open");
    sqlite3_busy_timeout(raw, options.busyTimeoutMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return {};
}

/// The file must pass SQLite's own consistency check before its rows are trusted.
/// It has a connection of its own so that it can run while the rows load.
OpenedSave checkIntegrity(const std::string& path, const OpenOptions& options) {
    Db db;
    const int flags = options.snapshot ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (Error err = openConnection(path, flags, options, db)) {
        return outcome(db.get(), err);
    }
    std::string verdict;
    if (Error err = firstText(db.get(),
                              options.fullIntegrityCheck ? "PRAGMA integrity_check(1)"
                                                         : "PRAGMA quick_check(1)",
                              verdict)) {
        return outcome(db.get(), err);
    }
    if (verdict != "ok") {
        return outcome(OpenStatus::Unreadable, "integrity check failed: " + verdict);
    }
    return ok();
}

enum class Schema { Fresh, Version1, Current };

struct SchemaRow {
    std::string type, name, sql;
};

/// Accepts an empty new file or exactly our tables at a version we know; a newer
/// version of our save is told apart from anything else (another program's
/// database, an added trigger), which is not trusted.
OpenedSave checkSchema(sqlite3* db, Schema& schema) {
    Stmt stmt;
    if (Error err = prepare(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name", stmt)) {
        return outcome(db, err);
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
    if (rc != SQLITE_DONE) return outcome(db, errorOf(db, sqlite3_extended_errcode(db), "schema"));

    std::string version;
    if (Error err = firstText(db, "PRAGMA user_version", version)) return outcome(db, err);

    const auto isTable = [&](std::size_t i, std::string_view name, std::string_view sql) {
        return rows[i].type == "table" && rows[i].name == name && rows[i].sql == sql;
    };
    if (version == "0" && rows.empty()) {
        schema = Schema::Fresh;
        return ok();
    }
    if (version == "1" && rows.size() == 1 && isTable(0, "prefs", kCreateTableSql)) {
        schema = Schema::Version1;
        return ok();
    }
    if (version == std::to_string(kSchemaVersion) && rows.size() == 2 &&
        isTable(0, "meta", kCreateMetaSql) && isTable(1, "prefs", kCreateTableSql)) {
        schema = Schema::Current;
        return ok();
    }
    char* end = nullptr;
    const long long v = std::strtoll(version.c_str(), &end, 10);
    bool hasPrefs = false;
    for (const SchemaRow& r : rows)
        hasPrefs = hasPrefs || (r.type == "table" && r.name == "prefs");
    if (end && *end == '\0' && v > kSchemaVersion && hasPrefs) {
        return outcome(OpenStatus::Newer,
                       "the save was written by a newer version of the game (format " + version +
                           ", this version reads up to " + std::to_string(kSchemaVersion) + ")");
    }
    return outcome(OpenStatus::Unreadable, "unexpected schema (user_version " + version + ", " +
                                               std::to_string(rows.size()) + " schema objects)");
}

/// Decodes one row's value; false when the row is not something this store writes.
bool decodeRow(sqlite3_stmt* stmt, PrefMap::Value& value) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_BLOB ||
        sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
        return false;
    }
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

/// The key of a row, whatever its type, for telling which row was skipped.
std::string keyOf(sqlite3_stmt* stmt) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
}

/// One scan in key order, so every row is appended at the end of the map. A row this
/// version does not understand is skipped, not a reason to throw the save away.
OpenedSave loadRows(sqlite3* db, OpenedSave& into) {
    Stmt stmt;
    if (Error err = prepare(db, "SELECT key, type, value FROM prefs ORDER BY key", stmt)) {
        return outcome(db, err);
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::string key = keyOf(stmt.get());
        PrefMap::Value value;
        if (!decodeRow(stmt.get(), value)) {
            into.skippedKeys.push_back(std::move(key));
            continue;
        }
        into.entries.append(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return outcome(db, errorOf(db, sqlite3_extended_errcode(db), "load"));
    return ok();
}

OpenedSave readApplied(sqlite3* db, std::uint64_t& applied) {
    Stmt stmt;
    if (Error err = prepare(db, "SELECT value FROM meta WHERE name = 'applied'", stmt)) {
        return outcome(db, err);
    }
    const int rc = sqlite3_step(stmt.get());
    applied = 0;
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt.get(), 0) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt.get(), 0);
        applied = v > 0 ? static_cast<std::uint64_t>(v) : 0;
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return outcome(db, errorOf(db, sqlite3_extended_errcode(db), "meta"));
    }
    return ok();
}

/// A file that opens for reading may still refuse writes: the file itself is
/// read-only, or the -wal and -shm files beside it belong to someone else.
OpenedSave checkWritable(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        return outcome(OpenStatus::ReadOnly, "the file is read-only", SQLITE_READONLY);
    }
    if (Error err = exec(db, "BEGIN IMMEDIATE")) {
        if ((err.code & 0xff) == SQLITE_READONLY) {
            return outcome(OpenStatus::ReadOnly,
                           "the journal files beside it cannot be written (" + err.message + ")",
                           err.code);
        }
        return outcome(db, err);
    }
    exec(db, "ROLLBACK");
    return ok();
}

/// Creates the tables of a new file, or adds what version 1 lacked, in one transaction.
OpenedSave writeSchema(sqlite3* db, Schema schema, std::uint64_t applied) {
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    Error err = exec(db, "BEGIN IMMEDIATE");
    if (!err && schema == Schema::Fresh) err = exec(db, std::string(kCreateTableSql).c_str());
    if (!err) err = exec(db, std::string(kCreateMetaSql).c_str());
    Stmt upsert;
    if (!err) err = prepare(db, kUpsertAppliedSql, upsert);
    if (!err) {
        sqlite3_bind_int64(upsert.get(), 1, static_cast<sqlite3_int64>(applied));
        err = run(db, upsert.get(), "meta");
    }
    if (!err) err = exec(db, setVersion.c_str());
    if (!err) err = exec(db, "COMMIT");
    if (err) {
        if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
        return outcome(db, err);
    }
    return ok();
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

namespace {

OpenedSave openChecked(const std::string& path, const OpenOptions& options) {
    Db db;
    const int flags =
        options.snapshot ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (Error err = openConnection(path, flags, options, db)) {
        return outcome(db.get(), err);
    }

    // The check and the load each read every page, so they overlap on two threads;
    // the loaded rows count only once the check has passed. Nothing is written
    // before both are done: a rejected file is moved aside as it was found.
    OpenedSave checked;
    const auto check = [&] { checked = checkIntegrity(path, options); };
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
    Schema schema = Schema::Fresh;
    OpenedSave result = checkSchema(db.get(), schema);
    if (result.status == OpenStatus::Ok && schema != Schema::Fresh) {
        OpenedSave loaded = loadRows(db.get(), result);
        if (loaded.status == OpenStatus::Ok && schema == Schema::Current) {
            loaded = readApplied(db.get(), result.appliedSeq);
        }
        if (loaded.status != OpenStatus::Ok) result = std::move(loaded);
    }
    if (checker.joinable()) checker.join();
    // A newer version's file is never touched, whatever this version makes of it.
    if (result.status == OpenStatus::Newer) return result;
    if (checked.status != OpenStatus::Ok) return checked;
    if (result.status != OpenStatus::Ok) return result;
    if (options.snapshot) return result;

    if (OpenedSave w = checkWritable(db.get()); w.status != OpenStatus::Ok) {
        w.entries = std::move(result.entries);
        w.appliedSeq = result.appliedSeq;
        w.skippedKeys = std::move(result.skippedKeys);
        return w;
    }
    if (schema == Schema::Fresh) {
        // Only possible before the first page is written and before WAL mode.
        const std::string pageSize = "PRAGMA page_size = " + std::to_string(kPageSize);
        if (Error err = exec(db.get(), pageSize.c_str())) return outcome(db.get(), err);
    }
    std::string mode;
    if (Error err = firstText(db.get(), "PRAGMA journal_mode = WAL", mode)) {
        return outcome(db.get(), err);
    }
    result.walMode = mode == "wal";
    // FULL: a commit that returned has its WAL frames on disk, so it survives power loss.
    // The limit gives the disk back after a checkpoint instead of keeping the WAL's
    // largest size for ever (it matters when the disk fills up).
    if (Error err = exec(db.get(), "PRAGMA synchronous = FULL")) return outcome(db.get(), err);
    if (Error err = exec(db.get(), "PRAGMA journal_size_limit = 1048576")) {
        return outcome(db.get(), err);
    }
    if (schema != Schema::Current) {
        if (OpenedSave r = writeSchema(db.get(), schema, result.appliedSeq);
            r.status != OpenStatus::Ok) {
            return r;
        }
    }

    // Accepted: a clean close may now fold the WAL back into the file.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.status = OpenStatus::Ok;
    result.db = std::move(db);
    return result;
}

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

OpenedSave openSaveFile(const std::string& path, const OpenOptions& options) {
    // Reading a WAL database creates its -wal and -shm files, and a connection that
    // must not checkpoint leaves them behind. A file left alone gets rid of those
    // again, unless the -wal holds something.
    const std::string wal = path + "-wal", shm = path + "-shm";
    const bool hadWal = exists(wal), hadShm = exists(shm);
    OpenedSave result = openChecked(path, options);
    if (options.snapshot && !options.immutable && !hadWal &&
        (result.status == OpenStatus::Unavailable || result.status == OpenStatus::ReadOnly)) {
        // A read-only folder where no -shm can be made: a file without a -wal is
        // complete, and can be read as it is.
        OpenOptions asIs = options;
        asIs.immutable = true;
        result = openChecked(path, asIs);
    }
    if (result.status != OpenStatus::Ok && !hadWal) {
        struct stat st {};
        if (lstat(wal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
            unlink(wal.c_str());
            if (!hadShm) unlink(shm.c_str());
        }
    }
    return result;
}

} // namespace engine::sqlite
