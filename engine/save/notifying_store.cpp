/*
 * Wraps a store and runs a callback after saves that had something to commit. Writes and deletes
 * go to the inner store and set a pending flag; save() commits the inner store first, then clears
 * the flag and calls back. Reads leave the flag alone.
 */
#include "engine/save/notifying_store.h"

namespace engine {

namespace {

class NotifyingStore final : public PreferenceStore {
public:
    NotifyingStore(std::unique_ptr<PreferenceStore> inner, std::function<void()> afterSave)
        : inner_(std::move(inner)), afterSave_(std::move(afterSave)) {}
    // Runs while inner_ and afterSave_ are still alive. The callback can therefore fire during
    // destruction, and whatever it captures must outlive this store.
    ~NotifyingStore() override { save(); }

    int getInt(std::string_view key, int fallback) const override {
        return inner_->getInt(key, fallback);
    }
    float getFloat(std::string_view key, float fallback) const override {
        return inner_->getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return inner_->getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override {
        inner_->setInt(key, value);
        pending_ = true;
    }
    void setFloat(std::string_view key, float value) override {
        inner_->setFloat(key, value);
        pending_ = true;
    }
    void setString(std::string_view key, std::string_view value) override {
        inner_->setString(key, value);
        pending_ = true;
    }
    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
    void deleteKey(std::string_view key) override {
        inner_->deleteKey(key);
        // Set even when the key was not there, so deleting a missing key still leads to a
        // callback.
        pending_ = true;
    }
    void deleteAll() override {
        inner_->deleteAll();
        pending_ = true;
    }
    void save() override {
        inner_->save();
        if (!pending_) return;
        // Cleared before the callback, so a callback that calls save() does not recurse, and one
        // that writes leaves the flag set for the next save.
        pending_ = false;
        if (afterSave_) afterSave_();
    }
    std::vector<std::string> keysWithPrefix(std::string_view prefix) const override {
        return inner_->keysWithPrefix(prefix);
    }
    std::size_t size() const override { return inner_->size(); }

private:
    std::unique_ptr<PreferenceStore> inner_;
    std::function<void()> afterSave_;
    bool pending_ = false;
};

} // namespace

std::unique_ptr<PreferenceStore> notifyAfterSaves(std::unique_ptr<PreferenceStore> inner,
                                                  std::function<void()> afterSave) {
    return std::make_unique<NotifyingStore>(std::move(inner), std::move(afterSave));
}

} // namespace engine
