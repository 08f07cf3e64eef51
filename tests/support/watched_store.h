#pragma once
// A save in memory that tells the test about each commit: to count them, or to copy
// what a disk would hold after each one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/preference_store.h"

namespace testing_support {

class WatchedStore final : public engine::PreferenceStore {
public:
    /// Called after every commit, with the store as it now stands.
    std::function<void(const engine::PreferenceStore&)> onSave;

    int getInt(std::string_view k, int d) const override { return inner_->getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return inner_->getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override {
        return inner_->getString(k, d);
    }
    void setInt(std::string_view k, int v) override { inner_->setInt(k, v); }
    void setFloat(std::string_view k, float v) override { inner_->setFloat(k, v); }
    void setString(std::string_view k, std::string_view v) override { inner_->setString(k, v); }
    bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
    void deleteKey(std::string_view k) override { inner_->deleteKey(k); }
    void deleteAll() override { inner_->deleteAll(); }
    void save() override {
        inner_->save();
        if (onSave) onSave(*this);
    }
    std::vector<std::string> keysWithPrefix(std::string_view p) const override {
        return inner_->keysWithPrefix(p);
    }
    std::size_t size() const override { return inner_->size(); }

private:
    std::unique_ptr<engine::PreferenceStore> inner_ = engine::makeMemoryStore();
};

} // namespace testing_support
