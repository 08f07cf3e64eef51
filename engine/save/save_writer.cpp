#include "engine/save/save_writer.h"

#include "engine/core/log.h"
#include "engine/core/std_compat.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <system_error>
#include <utility>

namespace engine {

SaveWriter::SaveWriter(std::string path, sqlite::Db db, std::uint64_t applied, const ChangeLog* log,
                       SaveNoticeBoard& notices, const SqliteStoreOptions& options)
    : path_(std::move(path)), db_(std::move(db)), log_(log), notices_(notices), options_(options),
      submitted_(applied), delayMs_(std::max(1, options.retryDelayMs)), pendingSeq_(applied),
      applied_(applied) {}

SaveWriter::~SaveWriter() {
    stop();
}

void SaveWriter::start(bool commitInline) {
    // A page without threads commits inside submit(), as asked for here.
    inline_ = commitInline || !compat::kThreads;
    if (inline_) return;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        inline_ = true;
        log::warn("preference store '", path_, "': no thread for saving (", e.what(),
                  "); saves commit at once instead");
    }
}

void SaveWriter::submit(std::uint64_t seq, ChangeSet changes) {
    std::unique_lock lock(mutex_);
    incoming_.merge(std::move(changes));
    submitted_ = seq;
    if (inline_) {
        if (!failing_ || Clock::now() >= retryAt_) commitOnce(lock);
        return;
    }
    // A writer in the middle of a commit takes this with its next one; only a waiting
    // one needs a wake-up, given after the lock is let go so that it does not wake
    // into a held lock.
    const bool wake = idle_;
    lock.unlock();
    if (wake) wake_.notify_one();
}

void SaveWriter::commitOnce(std::unique_lock<std::mutex>& lock) {
    pending_.merge(std::exchange(incoming_, {}));
    pendingSeq_ = submitted_;
    const std::uint64_t seq = pendingSeq_;
    const bool wasFailing = failing_;
    hurry_ = false;
    ++started_;
    lock.unlock();

    SqliteSaveReport report;
    const sqlite::Error err = committer_.commit(pending_, seq, report, options_.afterStatement);
    if (err) {
        // A WAL that grew until the disk filled is given back once it is folded in;
        // what the change log holds must not wait for the database to be on disk.
        committer_.checkpoint();
        if (log_) log_->sync();
    } else {
        pending_ = {};
        applied_.store(seq, std::memory_order_release);
        if (wasFailing) committer_.checkpoint();
        if (options_.onCommitted) options_.onCommitted(report);
    }

    lock.lock();
    ++finished_;
    if (!err) {
        if (failing_) {
            failing_ = false;
            delayMs_ = std::max(1, options_.retryDelayMs);
            log::info("preference store '", path_, "': saving works again");
            notices_.post(save_words::savingWorksAgain());
        }
    } else {
        if (!failing_) {
            failing_ = true;
            log::error("preference store '", path_,
                       "': saving failed; the changes are kept and tried again: ", err.message);
            notices_.post(save_words::savingFailing(save_words::forSqlite(err.code)));
        }
        retryAt_ = Clock::now() + std::chrono::milliseconds(delayMs_);
        delayMs_ = std::min(delayMs_ * 2, std::max(delayMs_, options_.maxRetryDelayMs));
    }
    done_.notify_all();
}

void SaveWriter::run() {
    // Saving yields to the game: a batch thread does not preempt the thread that woke
    // it, so a save does not hand the game's time slice to its own commit.
    sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!hasWork()) {
            if (stop_) return;
            idle_ = true;
            wake_.wait(lock);
            idle_ = false;
            continue;
        }
        // New saves do not hurry a retry: they are folded in when it comes.
        if (failing_ && !stop_ && !hurry_ && Clock::now() < retryAt_) {
            wake_.wait_until(lock, retryAt_);
            continue;
        }
        const bool last = stop_;
        commitOnce(lock);
        if (last && hasWork()) return; // the last attempt failed
    }
}

bool SaveWriter::waitFor(std::uint64_t seq) {
    std::unique_lock lock(mutex_);
    if (applied() >= seq) return true;
    if (inline_) {
        commitOnce(lock);
        return applied() >= seq;
    }
    // The first attempt that starts after this call includes `seq`.
    const std::uint64_t startedBefore = started_;
    hurry_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return applied() >= seq || finished_ > startedBefore; });
    return applied() >= seq;
}

bool SaveWriter::stop() {
    {
        std::unique_lock lock(mutex_);
        stop_ = true;
        if (inline_ && hasWork()) commitOnce(lock);
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    return !hasWork();
}

} // namespace engine
