#pragma once
// Options and test hooks for the SQLite-backed preference store. The plain
// openSqliteStore(path) in preference_store.h is what the game uses.
//
// A store belongs to one thread, and one store (one process) per save file: the
// save is locked while it is open, and a second opener gets a copy that saves
// nothing. save() appends the changes to the change log and returns; a background
// thread commits them to the database (see change_log.h).
#include "engine/save/preference_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// What one commit to the database wrote (one or more saves folded together).
struct SqliteSaveReport {
    std::size_t upserts = 0;
    std::size_t deletes = 0;   // DELETE statements for single keys
    bool clearedAll = false;   // the commit began with one DELETE of every row
    long long rowsChanged = 0; // rows SQLite itself counted as inserted/updated/deleted
    std::uint64_t seq = 0;     // the last save this commit holds
};

struct SqliteStoreOptions {
    /// How long a commit or the open waits for another connection's lock.
    int busyTimeoutMs = 2000;
    /// integrity_check instead of quick_check at open. quick_check skips only the
    /// index-versus-table cross check, and the store's tables have no separate index.
    bool fullIntegrityCheck = false;
    /// How often a save that could not be opened for a moment is tried again at
    /// open, and how long to wait in between.
    int openAttempts = 3;
    int openRetryDelayMs = 150;
    /// After a failed commit the background writer waits this long before trying
    /// again, doubling up to the maximum.
    int retryDelayMs = 250;
    int maxRetryDelayMs = 4000;
    /// Commit on the calling thread inside save(), as if no thread could be made.
    bool commitInline = false;
    /// Test hook: runs inside a commit's transaction after each write statement,
    /// with the number of statements done so far (on the writer thread).
    std::function<void(std::size_t statementsDone)> afterStatement;
    /// Test hook: runs on the writer thread after each commit.
    std::function<void(const SqliteSaveReport&)> onCommitted;
    /// Test hook: runs at the end of each save() that had something to save, once the
    /// change log holds it (or failed to).
    std::function<void(std::uint64_t seq)> onSaved;
};

std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 const SqliteStoreOptions& options,
                                                 std::string* movedAsideTo = nullptr);

} // namespace engine
