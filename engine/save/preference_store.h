#pragma once
// The key-value preference store: the game's only save.
//
// Values are typed: a key holds an int, a float or a string, and reading it as
// another type returns the caller's default. Writes are kept in memory until
// save() commits them together; a backend never leaves half a save on disk.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefType : std::uint8_t { Int, Float, String };

/// Something about the save that the player should be told, in plain words.
struct SaveNotice {
    enum class Kind : std::uint8_t {
        MovedAside,       // the save could not be read: kept under another name, new game
        NotSaving,        // nothing will be saved this session (read-only, in use, newer ...)
        SkippedValues,    // some saved values could not be read and were left out
        SavingFailing,    // saves are failing for now; they are kept and tried again
        SavingWorksAgain, // the saves that failed are on disk now
    };
    Kind kind = Kind::NotSaving;
    std::string text;    // what happened and what it means, for the player
    std::string movedTo; // where a moved file is now, when one was moved (also in `text`)
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// Reads with a default: a missing key, or a key of another type, gives `fallback`.
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;

    /// Writes replace any earlier value of the key, whatever its type.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    /// Makes every write and delete since the last save durable, all or nothing. It
    /// returns quickly: a process killed right after keeps the save, and a power cut
    /// loses at most about the last second of saves.
    virtual void save() = 0;

    /// Saves and waits until every save so far is on the disk itself; false when the
    /// disk refused (the changes are still kept and tried again).
    virtual bool flush() {
        save();
        return true;
    }

    /// Notices not handed out yet, oldest first: each one is handed out once.
    /// Safe to call every frame.
    virtual std::vector<SaveNotice> takeNotices() { return {}; }

    /// Keys that start with `prefix`, in ascending byte order.
    virtual std::vector<std::string> keysWithPrefix(std::string_view prefix) const = 0;

    /// Number of keys currently held (pending writes included).
    virtual std::size_t size() const = 0;
};

/// A store that lives in memory only (tests, headless runs without a data folder).
std::unique_ptr<PreferenceStore> makeMemoryStore();

/// The real save: an SQLite database at `path` (created when missing) and its
/// change log `path` + "-log". A file that was read and found damaged is moved
/// aside to `path` + ".corrupt-<UTC timestamp>" and an empty store is started in
/// its place. A save that cannot be written (read-only, in use by another process,
/// written by a newer version, not openable for now) is left untouched and the
/// session runs on a copy in memory. Each such event is logged in one line and
/// handed out once by takeNotices(). `movedAsideTo`, when given, receives the new
/// name of the moved file (empty when nothing was moved).
std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 std::string* movedAsideTo = nullptr);

} // namespace engine
