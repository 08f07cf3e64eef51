#pragma once
// Commits saves to the database on a thread of its own, so that a save costs the
// frame only the change log's one write, and no commit or checkpoint ever waits on
// the disk inside a frame. Saves that arrive while a commit runs are folded into the
// next one. A failed commit keeps its changes and is tried again later, waiting
// longer each time; the player is told once that saving fails and once that it
// works again.
#include "engine/save/change_log.h"
#include "engine/save/change_set.h"
#include "engine/save/save_notices.h"
#include "engine/save/sqlite_commit.h"
#include "engine/save/sqlite_db.h"
#include "engine/save/sqlite_store.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class SaveWriter {
public:
    /// Takes the open database; `log` (may be null) is synced when commits fail, so
    /// that what it holds survives a power cut. Both must outlive the writer.
    SaveWriter(std::string path, sqlite::Db db, std::uint64_t applied, const ChangeLog* log,
               SaveNoticeBoard& notices, const SqliteStoreOptions& options);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    sqlite::Error prepare() { return committer_.prepare(db_.get()); }

    /// Starts the thread; without one (or when asked to), commits run inside submit().
    void start(bool commitInline);

    /// Hands over the changes of save number `seq` (one more than the last).
    void submit(std::uint64_t seq, ChangeSet changes);

    /// The last save number the database holds.
    std::uint64_t applied() const { return applied_.load(std::memory_order_acquire); }

    /// Commits what is waiting now (skipping any wait after a failure) and blocks until
    /// save `seq` is in the database or the attempt failed. Returns whether it is in.
    bool waitFor(std::uint64_t seq);

    /// A last attempt at what is waiting, then the thread ends. Returns whether
    /// everything submitted is in the database.
    bool stop();

private:
    using Clock = std::chrono::steady_clock;

    void run();
    /// Takes what arrived and commits it; called with the lock held, unlocks meanwhile.
    void commitOnce(std::unique_lock<std::mutex>& lock);
    bool hasWork() const { return submitted_ > applied(); }

    std::string path_;
    sqlite::Db db_; // declared before the committer: its statements are finalized first
    sqlite::Committer committer_;
    const ChangeLog* log_;
    SaveNoticeBoard& notices_;
    SqliteStoreOptions options_;

    std::mutex mutex_;
    std::condition_variable wake_; // work, a hurry or the stop for the thread
    std::condition_variable done_; // an attempt finished, for waitFor
    ChangeSet incoming_;           // folded saves not yet taken by a commit
    std::uint64_t submitted_ = 0;  // the last save number handed over
    std::uint64_t started_ = 0;    // commits begun so far
    std::uint64_t finished_ = 0;   // commits ended so far, in or failed
    bool failing_ = false;
    bool hurry_ = false;
    bool stop_ = false;
    bool idle_ = false; // the thread waits for work (and needs waking for it)
    Clock::time_point retryAt_{};
    int delayMs_ = 0;

    // Only the committing side touches these (the thread, or submit() when inline).
    ChangeSet pending_;
    std::uint64_t pendingSeq_ = 0;

    std::atomic<std::uint64_t> applied_{0};
    bool inline_ = false;
    std::thread thread_;
};

} // namespace engine
