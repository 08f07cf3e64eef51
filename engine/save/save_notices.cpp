/*
 * Holds notices for the player and builds their wording. The board is a mutex-guarded list that
 * post() fills and take() empties, so different threads can use the two ends. The save_words
 * functions turn an event into a SaveNotice through one helper, while forErrno and forSqlite turn
 * error codes into short phrases that fit the `why` argument of the others.
 */
#include "engine/save/save_notices.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

void SaveNoticeBoard::post(SaveNotice notice) {
    std::lock_guard lock(mutex_);
    notices_.push_back(std::move(notice));
}

// Swapping the list out under the lock means a notice posted meanwhile lands either in this result
// or in the next one, never in both.
std::vector<SaveNotice> SaveNoticeBoard::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(notices_, {});
}

namespace save_words {
namespace {

// `movedTo` stays empty unless a file was moved; movedAside() is the one caller here that fills
// it.
SaveNotice notice(SaveNotice::Kind kind, std::string text, std::string movedTo = {}) {
    SaveNotice n;
    n.kind = kind;
    n.text = std::move(text);
    n.movedTo = std::move(movedTo);
    return n;
}

// Shared ending for the notices that need no wording of their own; inUse() and newerVersion() end
// differently because their advice differs.
constexpr const char* kNothingSaved = "You can play, but nothing will be saved this time.";

} // namespace

SaveNotice movedAside(const std::string& movedTo) {
    return notice(SaveNotice::Kind::MovedAside,
                  "Your save could not be read, so the game starts from the beginning. The old "
                  "save was kept as " +
                      movedTo + ".",
                  movedTo);
}

SaveNotice readOnly(const std::string& path) {
    return notice(SaveNotice::Kind::NotSaving,
                  "Your save cannot be written (" + path + " is read-only). " + kNothingSaved);
}

SaveNotice inUse(const std::string& path) {
    return notice(SaveNotice::Kind::NotSaving,
                  "Another copy of the game is running on this save (" + path +
                      "). You can play here, but nothing will be saved in this copy.");
}

SaveNotice newerVersion(const std::string& path) {
    return notice(SaveNotice::Kind::NotSaving,
                  "Your save was made by a newer version of the game and was left as it is (" +
                      path +
                      "). You can play, but nothing will be saved until the game is updated.");
}

// `why` lands inside the brackets before the path, so it should be a short phrase without a full
// stop, as forErrno and forSqlite give for the codes they list.
SaveNotice cannotOpen(const std::string& path, std::string_view why) {
    return notice(SaveNotice::Kind::NotSaving, "Your save could not be opened (" +
                                                   std::string(why) + ": " + path +
                                                   ") and was left as it is. " + kNothingSaved);
}

SaveNotice cannotCreate(const std::string& path, std::string_view why) {
    return notice(SaveNotice::Kind::NotSaving, "A save could not be made (" + std::string(why) +
                                                   ": " + path + "). " + kNothingSaved);
}

// Picks the noun and verb together so the sentence agrees: 1 gives "1 saved value could not be
// read and was left out", 3 gives "3 saved values could not be read and were left out".
SaveNotice skippedValues(std::size_t count) {
    const std::string what =
        count == 1 ? "1 saved value could not be read and was"
                   : std::to_string(count) + " saved values could not be read and were";
    return notice(SaveNotice::Kind::SkippedValues,
                  what + " left out; the rest of your game is here.");
}

SaveNotice savingFailing(std::string_view why) {
    return notice(SaveNotice::Kind::SavingFailing,
                  "Saving is failing (" + std::string(why) +
                      "). The game keeps your progress and keeps trying; what is not saved yet "
                      "may be lost if the game is closed.");
}

SaveNotice savingWorksAgain() {
    return notice(SaveNotice::Kind::SavingWorksAgain,
                  "Saving works again: all your progress is saved.");
}

// Codes that mean the same to a player share a phrase, such as a full disk and a used-up quota.
// Other codes get the system's own text.
std::string forErrno(int error) {
    switch (error) {
    case EMFILE:
    case ENFILE:
        return "too many files are open";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the disk is read-only";
    case ENOMEM:
        return "out of memory";
    case EIO:
        return "the disk reported an error";
    case ENOTDIR:
        return "a file is in the way of the folder";
    case EISDIR:
        return "a folder is in the way of the file";
    default:
        return std::strerror(error);
    }
}

std::string forSqlite(int code) {
    // Extended SQLite codes keep the primary code in the low byte, so the mask lets one case cover
    // a family: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_IOERR:
        return "the disk reported an error";
    case SQLITE_READONLY:
        return "the save is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program is using the save";
    case SQLITE_NOMEM:
        return "out of memory";
    case SQLITE_CANTOPEN:
        return "the file cannot be opened";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "the save is damaged";
    default:
        // Gets the unmasked code, so SQLite can describe the extended code where it has text for
        // it.
        return sqlite3_errstr(code);
    }
}

} // namespace save_words

} // namespace engine
