#pragma once
// Moving an unreadable save out of the way, so a new game never starts on top
// of it and the old bytes stay on disk for a bug report.
#include <string>

namespace engine {

struct MoveAsideResult {
    bool ok = false;
    std::string movedTo; // new name of the main file (set when it was renamed)
    std::string error;   // why it failed, when !ok
};

/// Renames `path` to `path` + ".corrupt-YYYYMMDDTHHMMSSZ" (a "-N" suffix is added
/// if that name is taken) and its SQLite journals (-wal, -journal) to the same new
/// name plus their suffix. The -shm index, empty journals and a journal that cannot
/// be renamed are removed: nothing may stay at `path`, where a stale -wal would be
/// replayed into the fresh store. The change log is not touched (its owner copies it).
MoveAsideResult moveSaveAside(const std::string& path);

} // namespace engine
