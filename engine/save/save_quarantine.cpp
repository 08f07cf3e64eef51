#include "engine/save/save_quarantine.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kSiblings = {"-wal", "-shm", "-journal"};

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
    for (const char* suffix : kSiblings) {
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
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec && !fs::remove(from, ec) && fs::exists(fs::symlink_status(from, ec))) {
            result.error = "cannot move or remove '" + from + "'";
            return result;
        }
    }
    result.ok = true;
    return result;
}

} // namespace engine
