#pragma once
// Options and test hooks for the SQLite-backed preference store. The plain
// openSqliteStore(path) in preference_store.h is what the game uses.
//
// A store belongs to one thread, and one store (one process) per save file: reads
// are answered from memory, so a second writer's changes would never be seen.
#include "engine/save/preference_store.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// What one successful save() wrote.
struct SqliteSaveReport {
    std::size_t upserts = 0;
    std::size_t deletes = 0;   // DELETE statements for single keys
    bool clearedAll = false;   // the save began with one DELETE of every row
    long long rowsChanged = 0; // rows SQLite itself counted as inserted/updated/deleted
};

struct SqliteStoreOptions {
    /// How long a save or the open waits for another connection's lock.
    int busyTimeoutMs = 2000;
    /// integrity_check instead of quick_check at open. quick_check skips only the
    /// index-versus-table cross check, and the store's table has no separate index.
    bool fullIntegrityCheck = false;
    /// Test hook: runs inside save()'s transaction after each write statement,
    /// with the number of statements done so far.
    std::function<void(std::size_t statementsDone)> afterStatement;
    /// Test hook: runs after each save() that committed.
    std::function<void(const SqliteSaveReport&)> onSaved;
};

std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 const SqliteStoreOptions& options,
                                                 std::string* movedAsideTo = nullptr);

} // namespace engine
