#include "engine/save/sqlite_store.h"

#include "engine/core/log.h"
#include "engine/save/memory_store.h"
#include "engine/save/pref_map.h"
#include "engine/save/save_quarantine.h"
#include "engine/save/sqlite_db.h"
#include "engine/save/sqlite_save_file.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads are served from memory; writes and deletes also land in a pending set of
// keys, and save() writes exactly those rows in one transaction.
class SqliteStore final : public PreferenceStore {
public:
    SqliteStore(std::string path, sqlite::Db db, PrefMap entries, SqliteStoreOptions options)
        : path_(std::move(path)), db_(std::move(db)), map_(std::move(entries)),
          options_(std::move(options)) {}

    /// Prepares the write statements once; false (with `error`) if SQLite refuses.
    bool prepare(sqlite::Error& error) {
        const std::pair<std::string_view, sqlite::Stmt*> statements[] = {
            {"BEGIN IMMEDIATE", &begin_},   {"COMMIT", &commit_},
            {"ROLLBACK", &rollback_},       {sqlite::kUpsertSql, &upsert_},
            {sqlite::kDeleteSql, &delete_}, {sqlite::kDeleteAllSql, &deleteAll_},
        };
        for (const auto& [sql, stmt] : statements) {
            if ((error = sqlite::prepare(db_.get(), sql, *stmt))) return false;
        }
        return true;
    }

    ~SqliteStore() override {
        // A clean exit keeps what was written since the last save.
        save();
    }

    int getInt(std::string_view key, int fallback) const override {
        return map_.getInt(key, fallback);
    }
    float getFloat(std::string_view key, float fallback) const override {
        return map_.getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return map_.getString(key, fallback);
    }

    void setInt(std::string_view key, int value) override {
        map_.setInt(key, value);
        markDirty(key);
    }
    void setFloat(std::string_view key, float value) override {
        map_.setFloat(key, value);
        markDirty(key);
    }
    void setString(std::string_view key, std::string_view value) override {
        map_.setString(key, value);
        markDirty(key);
    }

    bool hasKey(std::string_view key) const override { return map_.contains(key); }

    void deleteKey(std::string_view key) override {
        if (map_.erase(key)) markDirty(key);
    }

    void deleteAll() override {
        map_.clear();
        // Earlier pending writes are covered by the one DELETE of every row.
        dirty_.clear();
        clearAll_ = true;
    }

    void save() override;

    std::vector<std::string> keysWithPrefix(std::string_view prefix) const override {
        return map_.keysWithPrefix(prefix);
    }
    std::size_t size() const override { return map_.size(); }

private:
    void markDirty(std::string_view key) {
        auto it = dirty_.lower_bound(key);
        if (it == dirty_.end() || *it != key) dirty_.emplace_hint(it, key);
    }

    /// Writes the pending rows inside an open transaction.
    sqlite::Error writePending(SqliteSaveReport& report);

    std::string path_;
    sqlite::Db db_; // declared before the statements: finalized first, closed last
    sqlite::Stmt begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
    PrefMap map_;
    SqliteStoreOptions options_;
    // Ordered, so a save walks the key b-tree front to back.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
};

sqlite::Error SqliteStore::writePending(SqliteSaveReport& report) {
    std::size_t statements = 0;
    auto done = [&] {
        if (options_.afterStatement) options_.afterStatement(++statements);
    };
    if (clearAll_) {
        if (auto err = sqlite::run(db_.get(), deleteAll_.get(), "delete all")) return err;
        report.clearedAll = true;
        done();
    }
    for (const std::string& key : dirty_) {
        const PrefMap::Value* value = map_.find(key);
        if (value) {
            sqlite3_stmt* stmt = upsert_.get();
            if (sqlite::bindBytes(stmt, 1, key) != SQLITE_OK ||
                sqlite::bindValue(stmt, 2, *value) != SQLITE_OK) {
                sqlite3_clear_bindings(stmt);
                return sqlite::errorOf(db_.get(), sqlite3_errcode(db_.get()), "bind");
            }
            if (auto err = sqlite::run(db_.get(), stmt, "write")) return err;
            ++report.upserts;
        } else if (!clearAll_) {
            // After a delete-all the row is already gone.
            sqlite3_stmt* stmt = delete_.get();
            if (sqlite::bindBytes(stmt, 1, key) != SQLITE_OK) {
                return sqlite::errorOf(db_.get(), sqlite3_errcode(db_.get()), "bind");
            }
            if (auto err = sqlite::run(db_.get(), stmt, "delete")) return err;
            ++report.deletes;
        } else {
            continue;
        }
        done();
    }
    return {};
}

void SqliteStore::save() {
    if (!clearAll_ && dirty_.empty()) return;
    sqlite3* db = db_.get();
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(db);

    SqliteSaveReport report;
    sqlite::Error err = sqlite::run(db, begin_.get(), "begin");
    if (!err) err = writePending(report);
    if (!err) err = sqlite::run(db, commit_.get(), "commit");
    if (err) {
        // A failed COMMIT may already have rolled back; only roll back an open transaction.
        if (!sqlite3_get_autocommit(db)) sqlite::run(db, rollback_.get(), "rollback");
        log::error("preference store '", path_, "': save failed, ", dirty_.size() + clearAll_,
                   " pending change(s) kept for the next save: ", err.message);
        return;
    }
    dirty_.clear();
    clearAll_ = false;
    report.rowsChanged = sqlite3_total_changes64(db) - changesBefore;
    if (options_.onSaved) options_.onSaved(report);
}

std::unique_ptr<PreferenceStore> inMemoryInstead(const std::string& path, std::string_view why) {
    log::error("preference store '", path, "': ", why,
               "; running with an in-memory store, nothing will be saved this session");
    return makeMemoryStore();
}

} // namespace

std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 const SqliteStoreOptions& options,
                                                 std::string* movedAsideTo) {
    if (movedAsideTo) movedAsideTo->clear();

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        return inMemoryInstead(path,
                               "cannot create folder '" + parent.string() + "': " + ec.message());
    }
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return inMemoryInstead(path, "the path exists but is not a file");
    }
    const bool existed = fs::exists(status);

    sqlite::OpenedSave opened =
        sqlite::openSaveFile(path, options.busyTimeoutMs, options.fullIntegrityCheck);
    std::string movedTo;
    std::string firstReason;
    if (opened.status == sqlite::OpenStatus::Unreadable && existed) {
        // Never build a new game on top of a damaged save: keep its bytes, start empty.
        firstReason = opened.reason;
        opened = {};
        MoveAsideResult moved = moveSaveAside(path);
        if (!moved.ok) {
            return inMemoryInstead(path, "save file is unreadable (" + firstReason +
                                             ") and could not be moved aside: " + moved.error);
        }
        movedTo = moved.movedTo;
        if (movedAsideTo) *movedAsideTo = movedTo;
        opened = sqlite::openSaveFile(path, options.busyTimeoutMs, options.fullIntegrityCheck);
    }
    if (opened.status != sqlite::OpenStatus::Ok) {
        std::string why = existed && movedTo.empty()
                              ? "cannot open the save file, left untouched (" + opened.reason + ")"
                              : "cannot create the save file (" + opened.reason + ")";
        if (!movedTo.empty()) {
            why = "save file was unreadable (" + firstReason + ") and was moved aside to '" +
                  movedTo + "', but " + why;
        }
        return inMemoryInstead(path, why);
    }

    auto store = std::make_unique<SqliteStore>(path, std::move(opened.db),
                                               std::move(opened.entries), options);
    if (sqlite::Error err; !store->prepare(err)) {
        return inMemoryInstead(path, "cannot prepare statements (" + err.message + ")");
    }
    if (!movedTo.empty()) {
        log::error("preference store '", path, "': save file was unreadable (", firstReason,
                   "); moved it aside to '", movedTo, "' and started an empty store");
    } else if (!opened.walMode) {
        log::warn("preference store '", path,
                  "': WAL journal unavailable, saving with a rollback journal");
    }
    return store;
}

std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 std::string* movedAsideTo) {
    return openSqliteStore(path, SqliteStoreOptions{}, movedAsideTo);
}

} // namespace engine
