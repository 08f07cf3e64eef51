#include "engine/save/change_log.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// A record: magic, payload length, sequence, checksum (of length, sequence and
// payload), then the payload. Little-endian.
constexpr std::uint32_t kMagic = 0x4c4d4c56; // "VLML"
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 4;
/// A length beyond this is garbage, not a save (the game's whole store is far smaller).
constexpr std::uint32_t kMaxPayload = 1u << 30;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0) {
    crc = ~crc;
    for (char ch : bytes)
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(ch)) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void putLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint64_t getLe(const char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t{static_cast<std::uint8_t>(p[i])} << (8 * i);
    return v;
}

/// The whole file from the start; false (with errno) when it cannot be read.
bool readAll(int fd, std::string& out) {
    out.clear();
    std::array<char, 64 * 1024> chunk{};
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, chunk.data(), chunk.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(chunk.data(), static_cast<std::size_t>(n));
        at += n;
    }
}

struct Parsed {
    ChangeLog::ReadResult result;
    std::uint64_t goodEnd = 0; // offset after the last record that was kept or skipped
};

Parsed parse(std::string_view file, std::uint64_t after) {
    Parsed p;
    std::uint64_t expected = after + 1;
    std::size_t at = 0;
    while (file.size() - at >= kHeaderBytes) {
        const char* h = file.data() + at;
        const auto magic = static_cast<std::uint32_t>(getLe(h, 4));
        const auto length = static_cast<std::uint32_t>(getLe(h + 4, 4));
        const std::uint64_t seq = getLe(h + 8, 8);
        const auto crc = static_cast<std::uint32_t>(getLe(h + 16, 4));
        if (magic != kMagic || length > kMaxPayload || file.size() - at - kHeaderBytes < length)
            break;
        const std::string_view covered = file.substr(at + 4, 12);
        const std::string_view payload = file.substr(at + kHeaderBytes, length);
        if (crc32(payload, crc32(covered)) != crc) break;
        // Records the database already holds come first; what follows must count up
        // from there without a gap. Anything else is left over from an older log.
        if (seq <= after && p.result.records.empty()) {
            ++p.result.skipped;
        } else if (seq == expected) {
            ChangeLog::Record r;
            r.seq = seq;
            if (!decodeChangeSet(payload, r.changes)) break;
            p.result.records.push_back(std::move(r));
            ++expected;
        } else {
            break;
        }
        at += kHeaderBytes + length;
        p.goodEnd = at;
    }
    return p;
}

bool sameFile(int fd, const std::string& path) {
    struct stat a {
    }, b{};
    if (fstat(fd, &a) != 0 || stat(path.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

ChangeLog::Access accessFor(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ChangeLog::Access::ReadOnly;
    default:
        return ChangeLog::Access::Unavailable;
    }
}

} // namespace

bool isTemporaryOpenError(int error) {
    switch (error) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EAGAIN:
    case EINTR:
    case ENOSPC: // creating the file needs an inode
    case EDQUOT:
        return true;
    default:
        return false;
    }
}

ChangeLog::OpenResult ChangeLog::open(const std::string& path, std::unique_ptr<ChangeLog>& out) {
    out.reset();
    // A process that closes cleanly removes its log; one that opened the file just
    // before that removal would lock a file nobody else can see. Lock, then check
    // that the file locked is still the one at the path.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            return {accessFor(error), error};
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            // A file system without locks (some network shares) runs unlocked.
            const bool noLocks = error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
            if (!noLocks) {
                ::close(fd);
                if (error == EINTR) continue;
                return {error == EWOULDBLOCK ? Access::InUse : Access::Unavailable, error};
            }
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        out.reset(new ChangeLog(path, fd));
        struct stat st {};
        if (fstat(fd, &st) == 0) out->end_ = static_cast<std::uint64_t>(st.st_size);
        return {Access::Owned, 0};
    }
    return {Access::Unavailable, EAGAIN};
}

ChangeLog::~ChangeLog() {
    if (fd_ >= 0) ::close(fd_);
}

ChangeLog::ReadResult ChangeLog::read(std::uint64_t after) {
    std::string file;
    if (!readAll(fd_, file)) return {};
    Parsed p = parse(file, after);
    end_ = p.goodEnd;
    // Whatever follows the last good record goes: a record written over a torn one
    // must not be followed by older records that happen to count on from it.
    if (end_ < file.size() && ftruncate(fd_, static_cast<off_t>(end_)) != 0) {
        end_ = file.size(); // cannot cut it: append after all of it instead
    }
    return std::move(p.result);
}

ChangeLog::ReadResult ChangeLog::readFile(const std::string& path, std::uint64_t after) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string file;
    const bool ok = readAll(fd, file);
    ::close(fd);
    if (!ok) return {};
    return parse(file, after).result;
}

int ChangeLog::append(std::uint64_t seq, std::string_view payload, bool restart) {
    if (payload.size() > kMaxPayload) return EFBIG;
    buffer_.clear();
    putLe(buffer_, kMagic, 4);
    putLe(buffer_, payload.size(), 4);
    putLe(buffer_, seq, 8);
    const std::uint32_t crc = crc32(payload, crc32(std::string_view(buffer_).substr(4, 12)));
    putLe(buffer_, crc, 4);
    buffer_.append(payload);

    const std::uint64_t start = restart ? 0 : end_;
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = pwrite(fd_, buffer_.data() + done, buffer_.size() - done,
                                 static_cast<off_t>(start + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    end_ = start + buffer_.size();
    return 0;
}

int ChangeLog::sync() const {
    return fdatasync(fd_) == 0 ? 0 : errno;
}

int ChangeLog::clear() {
    if (ftruncate(fd_, 0) != 0) return errno;
    end_ = 0;
    return 0;
}

bool ChangeLog::moveContentTo(const std::string& to, std::string& error) {
    std::string bytes;
    if (!readAll(fd_, bytes)) {
        error = "cannot read '" + path_ + "': " + std::strerror(errno);
        return false;
    }
    if (!bytes.empty()) {
        const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        bool ok = fd >= 0;
        for (std::size_t done = 0; ok && done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        if (fd >= 0) ::close(fd);
        if (!ok) {
            error = "cannot copy '" + path_ + "' to '" + to + "': " + std::strerror(errno);
            return false;
        }
    }
    if (const int e = clear()) {
        error = "cannot empty '" + path_ + "': " + std::strerror(e);
        return false;
    }
    return true;
}

void ChangeLog::removeFile() {
    // Unlinked while still locked: a process that opened the old file sees that it
    // is no longer at the path and tries again.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace engine
