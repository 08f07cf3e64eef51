#pragma once
// The save database's format: its schema, how values are encoded in rows,
// and opening a file with the checks that decide whether it can be trusted.
#include "engine/save/pref_map.h"
#include "engine/save/sqlite_db.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sqlite {

/// Stored in PRAGMA user_version. Bump it (and add a migration) when the tables change.
/// 1: the prefs table. 2: adds the meta table (the last change-log record applied).
inline constexpr int kSchemaVersion = 2;

/// Page size of a new save. A save rewrites whole pages, and ten scattered keys
/// touch about ten of them: 2 KiB pages halve the bytes each save must sync
/// compared with SQLite's 4 KiB default, with no measurable cost at open.
inline constexpr int kPageSize = 2048;

// Keys are BLOBs so that any bytes work and SQLite orders them like std::string.
// WITHOUT ROWID keeps rows in the key b-tree itself: one b-tree to touch per write.
inline constexpr std::string_view kCreateTableSql =
    "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value BLOB)"
    " WITHOUT ROWID";
inline constexpr std::string_view kCreateMetaSql =
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
/// The meta row holding the sequence number of the last change-log record applied.
inline constexpr std::string_view kInsertAppliedSql =
    "INSERT INTO meta(name, value) VALUES('applied', 0)";
inline constexpr std::string_view kSetAppliedSql =
    "UPDATE meta SET value = ?1 WHERE name = 'applied'";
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
    ReadOnly,    // read, but the file (or the journal files beside it) cannot be written
    Newer,       // written by a newer version of the game: leave it exactly as it is
    Unreadable,  // not a database, corrupt, or not our schema: move it aside
    Unavailable, // busy, out of file handles or memory, I/O error...: leave the file alone
};

struct OpenedSave {
    OpenStatus status = OpenStatus::Unavailable;
    std::string reason;  // why, when not Ok (for the log)
    int code = 0;        // the SQLite result code behind `reason`, when there is one
    int systemErrno = 0; // the operating system's error behind it, when SQLite knows it
    Db db;               // open for writing (status Ok, not a snapshot)
    PrefMap entries;
    /// Sequence number of the last change-log record the file holds.
    std::uint64_t appliedSeq = 0;
    /// Keys of rows this version cannot read (an unknown type, a value out of range).
    /// They stay in the file untouched; the store starts without them.
    std::vector<std::string> skippedKeys;
    bool walMode = false;
};

struct OpenOptions {
    int busyTimeoutMs = 2000;
    bool fullIntegrityCheck = false;
    /// Read only, never write or create (a save another process holds, a read-only one).
    bool snapshot = false;
    /// With `snapshot`: read the file as it is, without the -shm index or locks (a
    /// file without a -wal in a folder where no -shm can be made).
    bool immutable = false;
};

/// Opens (or creates) the save at `path`, checks it and reads every row it can.
/// Nothing is written unless the status is Ok; the connection is closed otherwise.
OpenedSave openSaveFile(const std::string& path, const OpenOptions& options);

} // namespace engine::sqlite
