#include "engine/save/sqlite_store.h"

#include "engine/core/log.h"
#include "engine/save/change_log.h"
#include "engine/save/memory_store.h"
#include "engine/save/pref_map.h"
#include "engine/save/save_notices.h"
#include "engine/save/save_quarantine.h"
#include "engine/save/save_writer.h"
#include "engine/save/sqlite_save_file.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads are served from memory; writes and deletes also land in a pending set of
// keys. save() logs exactly those rows in one change-log record and hands them to
// the background writer, which commits them to the database.
class SqliteStore final : public PreferenceStore {
public:
    SqliteStore(std::string path, std::unique_ptr<ChangeLog> log, PrefMap entries,
                std::uint64_t seq, SqliteStoreOptions options)
        : path_(std::move(path)), log_(std::move(log)), map_(std::move(entries)), seq_(seq),
          options_(std::move(options)) {}

    /// Takes over the database; false (with `error`) when its statements cannot be made.
    bool attach(sqlite::Db db, std::uint64_t applied, sqlite::Error& error) {
        writer_ = std::make_unique<SaveWriter>(path_, std::move(db), applied, log_.get(), notices_,
                                               options_);
        if ((error = writer_->prepare())) {
            writer_.reset(); // the log stays as it is, with whatever it holds
            return false;
        }
        writer_->start(options_.commitInline);
        return true;
    }

    /// Changes read back from the change log at open, which the database lacks.
    void submitReplayed(std::uint64_t seq, ChangeSet changes) {
        writer_->submit(seq, std::move(changes));
    }

    void post(SaveNotice notice) { notices_.post(std::move(notice)); }

    PrefMap takeEntries() { return std::move(map_); }

    ~SqliteStore() override {
        if (!writer_) return;
        // A clean exit keeps what was written since the last save.
        save();
        const bool allIn = writer_->stop();
        writer_.reset(); // closes the database, folding its WAL back in
        if (allIn) {
            log_->removeFile();
        } else {
            log::error("preference store '", path_,
                       "': the last saves could not be written to the database; the change log '",
                       log_->path(), "' keeps what it holds for the next start");
        }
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

    bool flush() override {
        save();
        return writer_->waitFor(seq_);
    }

    std::vector<SaveNotice> takeNotices() override { return notices_.take(); }

    std::vector<std::string> keysWithPrefix(std::string_view prefix) const override {
        return map_.keysWithPrefix(prefix);
    }
    std::size_t size() const override { return map_.size(); }

private:
    void markDirty(std::string_view key) {
        auto it = dirty_.lower_bound(key);
        if (it == dirty_.end() || *it != key) dirty_.emplace_hint(it, key);
    }

    /// Writes save `seq` to the change log, so that it outlives the process.
    void logChanges(std::uint64_t seq, const ChangeSet& changes);

    std::string path_;
    SaveNoticeBoard notices_;
    std::unique_ptr<ChangeLog> log_;
    PrefMap map_;
    std::uint64_t seq_; // the last save number handed out
    SqliteStoreOptions options_;
    // Ordered, so a save walks the key b-tree front to back.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    bool logging_ = true;
    std::string payload_;                // reused for every record
    std::unique_ptr<SaveWriter> writer_; // last: stopped before the log and board go
};

void SqliteStore::logChanges(std::uint64_t seq, const ChangeSet& changes) {
    // Once the database holds every earlier save, the log starts over from its first
    // byte. After a failed write the log waits for that moment: records must follow
    // each other without a gap.
    const bool restart = writer_->applied() == seq - 1;
    if (!logging_ && !restart) return;
    encodeChangeSet(changes, payload_);
    if (const int e = log_->append(seq, payload_, restart)) {
        if (logging_) {
            log::warn("preference store '", path_, "': cannot write the change log '", log_->path(),
                      "' (", save_words::forErrno(e),
                      "); saves go to the database only until it works again");
        }
        logging_ = false;
        return;
    }
    logging_ = true;
}

void SqliteStore::save() {
    if (!clearAll_ && dirty_.empty()) return;
    ChangeSet changes;
    changes.clearAll = clearAll_;
    for (const std::string& key : dirty_) {
        const PrefMap::Value* value = map_.find(key);
        changes.changes.emplace_hint(changes.changes.end(), key,
                                     value ? std::optional<PrefMap::Value>(*value) : std::nullopt);
    }
    const std::uint64_t seq = ++seq_;
    logChanges(seq, changes);
    writer_->submit(seq, std::move(changes));
    dirty_.clear();
    clearAll_ = false;
    if (options_.onSaved) options_.onSaved(seq);
}

/// Logs why nothing will be saved and returns the session's store in memory.
std::unique_ptr<PreferenceStore> unsaved(const std::string& path, PrefMap entries,
                                         std::vector<SaveNotice> notices, std::string_view why) {
    log::error("preference store '", path, "': ", why,
               "; running with an in-memory store, nothing will be saved this session");
    return makeUnsavedStore(std::move(entries), std::move(notices));
}

void applyRecords(const ChangeLog::ReadResult& read, PrefMap& entries) {
    for (const ChangeLog::Record& r : read.records)
        r.changes.applyTo(entries);
}

/// Rows this version could not read: one log line, one notice.
void reportSkipped(const std::string& path, const std::vector<std::string>& keys,
                   std::vector<SaveNotice>& notices) {
    if (keys.empty()) return;
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < 8; ++i)
        list += (i ? ", '" : "'") + keys[i] + "'";
    if (keys.size() > 8) list += " and " + std::to_string(keys.size() - 8) + " more";
    log::warn("preference store '", path, "': skipped ", keys.size(),
              " row(s) of an unknown type or value, left in the file as they are: ", list);
    notices.push_back(save_words::skippedValues(keys.size()));
}

/// The session of a save that stays untouched: what can be read of it, in memory.
std::unique_ptr<PreferenceStore> snapshotOf(const std::string& path,
                                            const SqliteStoreOptions& options, SaveNotice notice,
                                            std::string_view why) {
    sqlite::OpenOptions open;
    open.busyTimeoutMs = options.busyTimeoutMs;
    open.fullIntegrityCheck = options.fullIntegrityCheck;
    open.snapshot = true;
    sqlite::OpenedSave opened = sqlite::openSaveFile(path, open);
    std::vector<SaveNotice> notices{std::move(notice)};
    if (opened.status != sqlite::OpenStatus::Ok) {
        return unsaved(path, {}, std::move(notices), why);
    }
    applyRecords(ChangeLog::readFile(path + "-log", opened.appliedSeq), opened.entries);
    reportSkipped(path, opened.skippedKeys, notices);
    return unsaved(path, std::move(opened.entries), std::move(notices), why);
}

template <class Attempt, class Temporary>
auto withRetries(const SqliteStoreOptions& options, Attempt attempt, Temporary temporary) {
    for (int n = 1;; ++n) {
        auto result = attempt();
        if (n >= options.openAttempts || !temporary(result)) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(options.openRetryDelayMs * n));
    }
}

} // namespace

std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 const SqliteStoreOptions& options,
                                                 std::string* movedAsideTo) {
    if (movedAsideTo) movedAsideTo->clear();

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        return unsaved(path, {}, {save_words::cannotCreate(path, save_words::forErrno(ec.value()))},
                       "cannot create folder '" + parent.string() + "': " + ec.message());
    }
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return unsaved(
            path, {},
            {save_words::cannotCreate(path, "something that is not a file is in the way")},
            "the path exists but is not a file");
    }
    const bool existed = fs::exists(status);

    // The change log first: it is the lock that keeps a second copy of the game off
    // this save.
    std::unique_ptr<ChangeLog> log;
    const ChangeLog::OpenResult locked = withRetries(
        options, [&] { return ChangeLog::open(path + "-log", log); },
        [](const ChangeLog::OpenResult& r) {
            return r.access == ChangeLog::Access::Unavailable && isTemporaryOpenError(r.error);
        });
    switch (locked.access) {
    case ChangeLog::Access::Owned:
        break;
    case ChangeLog::Access::InUse:
        return snapshotOf(path, options, save_words::inUse(path),
                          "the save is in use by another process");
    case ChangeLog::Access::ReadOnly:
        return snapshotOf(path, options, save_words::readOnly(path),
                          "the save or its folder is read-only (" +
                              save_words::forErrno(locked.error) + ")");
    case ChangeLog::Access::Unavailable:
        return unsaved(path, {}, {save_words::cannotOpen(path, save_words::forErrno(locked.error))},
                       "cannot open the change log, the save is left untouched (" +
                           save_words::forErrno(locked.error) + ")");
    }

    sqlite::OpenOptions openOptions;
    openOptions.busyTimeoutMs = options.busyTimeoutMs;
    openOptions.fullIntegrityCheck = options.fullIntegrityCheck;
    const auto openFile = [&] {
        return withRetries(
            options, [&] { return sqlite::openSaveFile(path, openOptions); },
            [](const sqlite::OpenedSave& o) {
                return o.status == sqlite::OpenStatus::Unavailable;
            });
    };
    sqlite::OpenedSave opened = openFile();
    std::vector<SaveNotice> notices;
    std::string movedTo;
    std::string firstReason;
    if (opened.status == sqlite::OpenStatus::Unreadable && existed) {
        // Never build a new game on top of a damaged save: keep its bytes, start empty.
        // Its change log goes with it: those records belong to the old file.
        firstReason = opened.reason;
        opened = {};
        MoveAsideResult moved = moveSaveAside(path);
        std::string logError;
        if (moved.ok && !log->moveContentTo(moved.movedTo + "-log", logError) && log->clear()) {
            moved.ok = false;
            moved.error = logError;
        }
        if (!moved.ok) {
            if (log->size() == 0) log->removeFile();
            return unsaved(
                path, {},
                {save_words::cannotOpen(path, "it is damaged and could not be moved aside")},
                "save file is unreadable (" + firstReason +
                    ") and could not be moved aside: " + moved.error);
        }
        movedTo = moved.movedTo;
        if (movedAsideTo) *movedAsideTo = movedTo;
        notices.push_back(save_words::movedAside(movedTo));
        opened = openFile();
    }

    // Giving up leaves the save as it was found: a log this open created goes again.
    if (opened.status != sqlite::OpenStatus::Ok && log->size() == 0) log->removeFile();
    switch (opened.status) {
    case sqlite::OpenStatus::Ok:
        break;
    case sqlite::OpenStatus::ReadOnly:
        applyRecords(log->read(opened.appliedSeq), opened.entries);
        reportSkipped(path, opened.skippedKeys, notices);
        notices.insert(notices.begin(), save_words::readOnly(path));
        return unsaved(path, std::move(opened.entries), std::move(notices),
                       "the save cannot be written: " + opened.reason);
    case sqlite::OpenStatus::Newer:
        notices.push_back(save_words::newerVersion(path));
        return unsaved(path, {}, std::move(notices), opened.reason + ", left untouched");
    case sqlite::OpenStatus::Unreadable:
    case sqlite::OpenStatus::Unavailable: {
        std::string why = existed && movedTo.empty()
                              ? "cannot open the save file, left untouched (" + opened.reason + ")"
                              : "cannot create the save file (" + opened.reason + ")";
        if (!movedTo.empty()) {
            why = "save file was unreadable (" + firstReason + ") and was moved aside to '" +
                  movedTo + "', but " + why;
        }
        const std::string plain = opened.systemErrno != 0 ? save_words::forErrno(opened.systemErrno)
                                                          : save_words::forSqlite(opened.code);
        notices.push_back(existed && movedTo.empty() ? save_words::cannotOpen(path, plain)
                                                     : save_words::cannotCreate(path, plain));
        return unsaved(path, {}, std::move(notices), why);
    }
    }

    // What the change log holds beyond the database: saves that returned before the
    // last run ended, replayed in order and committed again by the writer.
    ChangeLog::ReadResult replay = log->read(opened.appliedSeq);
    ChangeSet replayed;
    for (ChangeLog::Record& r : replay.records) {
        r.changes.applyTo(opened.entries);
        replayed.merge(std::move(r.changes));
    }
    const std::uint64_t lastSeq =
        replay.records.empty() ? opened.appliedSeq : replay.records.back().seq;
    if (replay.records.empty()) log->clear();
    reportSkipped(path, opened.skippedKeys, notices);

    auto store = std::make_unique<SqliteStore>(path, std::move(log), std::move(opened.entries),
                                               lastSeq, options);
    if (sqlite::Error err; !store->attach(std::move(opened.db), opened.appliedSeq, err)) {
        return unsaved(path, store->takeEntries(),
                       {save_words::cannotOpen(path, save_words::forSqlite(err.code))},
                       "cannot prepare statements (" + err.message + ")");
    }
    if (!replay.records.empty()) {
        log::info("preference store '", path, "': replayed ", replay.records.size(),
                  " save(s) from the change log");
        store->submitReplayed(lastSeq, std::move(replayed));
    }
    if (!movedTo.empty()) {
        log::error("preference store '", path, "': save file was unreadable (", firstReason,
                   "); moved it aside to '", movedTo, "' and started an empty store");
    } else if (!opened.walMode) {
        log::warn("preference store '", path,
                  "': WAL journal unavailable, saving with a rollback journal");
    }
    for (SaveNotice& n : notices)
        store->post(std::move(n));
    return store;
}

std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 std::string* movedAsideTo) {
    return openSqliteStore(path, SqliteStoreOptions{}, movedAsideTo);
}

} // namespace engine
