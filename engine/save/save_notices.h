#pragma once
// What the save tells the player, and the board that holds it until the menu or
// the HUD takes it. The words say what happened and what it means for the game;
// the technical detail goes to the log.
#include "engine/save/preference_store.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Notices posted by the store and its background writer, taken by the game.
class SaveNoticeBoard {
public:
    void post(SaveNotice notice);
    std::vector<SaveNotice> take();

private:
    std::mutex mutex_;
    std::vector<SaveNotice> notices_;
};

namespace save_words {

SaveNotice movedAside(const std::string& movedTo);
SaveNotice readOnly(const std::string& path);
SaveNotice inUse(const std::string& path);
SaveNotice newerVersion(const std::string& path);
/// `why` in plain words, e.g. "too many files are open".
SaveNotice cannotOpen(const std::string& path, std::string_view why);
SaveNotice cannotCreate(const std::string& path, std::string_view why);
SaveNotice skippedValues(std::size_t count);
SaveNotice savingFailing(std::string_view why);
SaveNotice savingWorksAgain();

/// Plain words for why a file operation failed (an errno value).
std::string forErrno(int error);
/// Plain words for an SQLite result code.
std::string forSqlite(int code);

} // namespace save_words

} // namespace engine
