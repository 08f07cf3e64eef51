#pragma once
// The save's change log, a file beside the database (`save.sqlite3-log`).
//
// save() appends one record and returns: a record handed to the kernel survives the
// process being killed, while the database catches up on a background thread. Each
// record carries a sequence number and a checksum, and the database remembers the
// last sequence it holds, so opening replays exactly the records it misses and stops
// at a torn or stale one. The log is also the save's lock: one process at a time.
#include "engine/save/change_set.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ChangeLog {
public:
    enum class Access {
        Owned,       // open for writing, and this process holds the save
        InUse,       // another process holds the save
        ReadOnly,    // the file or its folder cannot be written
        Unavailable, // a failure that may pass (no file handle left, out of memory ...)
    };
    struct OpenResult {
        Access access = Access::Unavailable;
        int error = 0; // errno of the failure, when not Owned
    };

    /// Opens (or creates) the log at `path` and takes the save's lock.
    static OpenResult open(const std::string& path, std::unique_ptr<ChangeLog>& out);

    struct Record {
        std::uint64_t seq = 0;
        ChangeSet changes;
    };
    struct ReadResult {
        std::vector<Record> records;
        std::size_t skipped = 0; // records the database already holds
    };
    /// The records after sequence `after`, in order. Reading stops at the first record
    /// that is torn, foreign, or does not follow the one before it; the rest of the file
    /// is cut off, and later appends go right after the last good record.
    ReadResult read(std::uint64_t after);
    /// The same for a log this process does not hold (a snapshot of a save in use).
    static ReadResult readFile(const std::string& path, std::uint64_t after);

    /// Writes one record: at the end, or from the start of the file when `restart`
    /// (everything logged before is in the database). Returns 0 or an errno value. A
    /// failed write leaves the end where it was, so the next record overwrites it.
    int append(std::uint64_t seq, std::string_view payload, bool restart);
    /// Forces what was written to the disk. Safe to call from another thread while
    /// append() runs.
    int sync() const;
    /// Empties the log once the database holds everything in it. Returns 0 or errno.
    int clear();
    /// Copies the log to `to` and empties it (the save it belongs to is moved aside).
    bool moveContentTo(const std::string& to, std::string& error);
    /// Bytes written since the start of the file.
    std::uint64_t size() const { return end_; }
    const std::string& path() const { return path_; }

    /// Deletes the file and gives up the lock (a clean close with nothing left to replay).
    void removeFile();

    ~ChangeLog();
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

private:
    ChangeLog(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_ = -1;
    std::uint64_t end_ = 0;
    std::string buffer_; // reused for every record
};

/// Whether an errno value from opening a file is a failure that may pass by itself.
bool isTemporaryOpenError(int error);

} // namespace engine
