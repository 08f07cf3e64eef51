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

    /// Makes every write and delete since the last save durable, all or nothing.
    virtual void save() = 0;

    /// Keys that start with `prefix`, in ascending byte order.
    virtual std::vector<std::string> keysWithPrefix(std::string_view prefix) const = 0;

    /// Number of keys currently held (pending writes included).
    virtual std::size_t size() const = 0;
};

/// A store that lives in memory only (tests, headless runs without a data folder).
std::unique_ptr<PreferenceStore> makeMemoryStore();

/// The real save: an SQLite database at `path` (created when missing).
/// A file that cannot be opened or fails its integrity check is moved aside to
/// `path` + ".corrupt-<UTC timestamp>", reported in one log line, and an empty
/// store is started in its place. `movedAsideTo`, when given, receives the new
/// name of the moved file (empty when nothing was moved).
std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path,
                                                 std::string* movedAsideTo = nullptr);

} // namespace engine
