#include "engine/save/save_quarantine.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Files SQLite keeps beside a database. The -shm file is only an index of the -wal,
// rebuilt from it on the next open, so it is removed instead of moved.
constexpr std::array<const char*, 3> kSiblings = {"-wal", "-shm", "-journal"};
// The change log is copied by its owner (it is also the save's lock), but its name
// beside the copy must be free too.
constexpr std::array<const char*, 4> kTakenNames = {"-wal", "-shm", "-journal", "-log"};

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> buf{};
    std::strftime(buf.data(), buf.size(), "%Y%m%dT%H%M%SZ", &utc);
    return buf.data();
}

bool nameTaken(const std::string& candidate) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* suffix : kTakenNames) {
        if (fs::exists(fs::symlink_status(candidate + suffix, ec))) return true;
    }
    return false;
}

} // namespace

MoveAsideResult moveSaveAside(const std::string& path) {
    MoveAsideResult result;
    const std::string base = path + ".corrupt-" + utcStamp();
    std::string target = base;
    // Two failures within one second (or an old quarantine) must not overwrite each other.
    for (int n = 2; nameTaken(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) {
        fs::rename(path, target, ec);
        if (ec) {
            result.error = "cannot rename '" + path + "' to '" + target + "': " + ec.message();
            return result;
        }
        result.movedTo = target;
    }
    for (const char* suffix : kSiblings) {
        const std::string from = path + suffix;
        const fs::file_status st = fs::symlink_status(from, ec);
        if (!fs::exists(st)) continue;
        // An empty journal or an index holds nothing worth keeping beside the copy.
        const bool worthKeeping = std::string_view(suffix) != "-shm" &&
                                  !(fs::is_regular_file(st) && fs::file_size(from, ec) == 0);
        if (worthKeeping) fs::rename(from, target + suffix, ec);
        if ((!worthKeeping || ec) && !fs::remove(from, ec) &&
            fs::exists(fs::symlink_status(from, ec))) {
            result.error = "cannot move or remove '" + from + "'";
            return result;
        }
    }
    result.ok = true;
    return result;
}

} // namespace engine
