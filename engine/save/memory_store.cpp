/*
 * Keeps preferences in a PrefMap for the life of the store object, with reads and writes going
 * straight to that map. One factory starts empty; the other takes over entries and notices
 * gathered elsewhere. There is no lock, so calls from several threads need one outside.
 */
#include "engine/save/memory_store.h"

#include "engine/save/pref_map.h"

#include <utility>

namespace engine {
namespace {

class MemoryStore final : public PreferenceStore {
public:
    MemoryStore() = default;
    // Both arguments are taken by value and moved on, so a caller that passes temporaries or moves
    // its own pays for no copy of the map.
    MemoryStore(PrefMap entries, std::vector<SaveNotice> notices)
        : map_(std::move(entries)), notices_(std::move(notices)) {}

    int getInt(std::string_view key, int fallback) const override {
        return map_.getInt(key, fallback);
    }
    float getFloat(std::string_view key, float fallback) const override {
        return map_.getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return map_.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override { map_.setInt(key, value); }
    void setFloat(std::string_view key, float value) override { map_.setFloat(key, value); }
    void setString(std::string_view key, std::string_view value) override {
        map_.setString(key, value);
    }
    bool hasKey(std::string_view key) const override { return map_.contains(key); }
    void deleteKey(std::string_view key) override { map_.erase(key); }
    void deleteAll() override { map_.clear(); }
    // Writes are visible to reads as soon as they are made, so there is nothing to commit.
    void save() override {}
    std::vector<std::string> keysWithPrefix(std::string_view prefix) const override {
        return map_.keysWithPrefix(prefix);
    }
    std::size_t size() const override { return map_.size(); }
    // The exchange leaves an empty list behind, so a second call returns nothing until the store
    // is replaced.
    std::vector<SaveNotice> takeNotices() override { return std::exchange(notices_, {}); }

private:
    PrefMap map_;
    std::vector<SaveNotice> notices_;
};

} // namespace

std::unique_ptr<PreferenceStore> makeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<PreferenceStore> makeUnsavedStore(PrefMap entries,
                                                  std::vector<SaveNotice> notices) {
    return std::make_unique<MemoryStore>(std::move(entries), std::move(notices));
}

} // namespace engine
