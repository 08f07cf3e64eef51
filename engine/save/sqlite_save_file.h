#pragma once
// The save database's format: its schema, how values are encoded in rows,
// and opening a file with the checks that decide whether it can be trusted.
#include "engine/save/pref_map.h"
#include "engine/save/sqlite_db.h"

#include <string>
#include <string_view>

namespace engine::sqlite {

/// Stored in PRAGMA user_version. Bump it (and add a migration) when the table changes.
inline constexpr int kSchemaVersion = 1;

/// Page size of a new save. A save rewrites whole pages, and ten scattered keys
/// touch about ten of them: 2 KiB pages halve the bytes each save must sync
/// compared with SQLite's 4 KiB default, with no measurable cost at open.
inline constexpr int kPageSize = 2048;

// Keys are BLOBs so that any bytes work and SQLite orders them like std::string.
// WITHOUT ROWID keeps rows in the key b-tree itself: one b-tree to touch per write.
inline constexpr std::string_view kCreateTableSql =
    "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value BLOB)"
    " WITHOUT ROWID";
inline constexpr std::string_view kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr std::string_view kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
inline constexpr std::string_view kDeleteAllSql = "DELETE FROM prefs";

/// Binds the type tag and value of `value` to parameters `typeIndex` and `typeIndex + 1`.
/// A float goes in as its 32-bit pattern, so NaN payloads and -0.0 survive.
int bindValue(sqlite3_stmt* stmt, int typeIndex, const PrefMap::Value& value);

enum class OpenStatus {
    Ok,
    Unreadable,  // not a database, corrupt, or not our schema: move it aside
    Unavailable, // busy, out of memory, I/O error...: leave the file alone
};

struct OpenedSave {
    OpenStatus status = OpenStatus::Unavailable;
    std::string reason; // why, when not Ok
    Db db;
    PrefMap entries;
    bool walMode = false;
};

/// Opens (or creates) the save at `path`, checks it and reads every row.
/// The connection is closed again unless the status is Ok.
OpenedSave openSaveFile(const std::string& path, int busyTimeoutMs, bool fullIntegrityCheck);

} // namespace engine::sqlite
