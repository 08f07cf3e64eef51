#pragma once
// A save in memory that tells the test about each commit: to count them, or to copy
// what a disk would hold after each one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/save/forwarding_store.h"

namespace testing_support {

class WatchedStore final : public engine::ForwardingStore {
public:
    WatchedStore() : ForwardingStore(engine::makeMemoryStore()) {}

    /// Called after every commit, with the store as it now stands.
    std::function<void(const engine::PreferenceStore&)> onSave;

    void save() override {
        inner().save();
        if (onSave) onSave(*this);
    }

    void setInt(std::string_view k, int v) override {
        inner().setInt(k, v);
        kinds_[std::string(k)] = Kind::Int;
    }
    void setFloat(std::string_view k, float v) override {
        inner().setFloat(k, v);
        kinds_[std::string(k)] = Kind::Float;
    }
    void setString(std::string_view k, std::string_view v) override {
        inner().setString(k, v);
        kinds_[std::string(k)] = Kind::String;
    }
    void deleteKey(std::string_view k) override {
        inner().deleteKey(k);
        kinds_.erase(std::string(k));
    }
    void deleteAll() override {
        inner().deleteAll();
        kinds_.clear();
    }

    /// A new save holding what this one holds now: taken at a commit, what a disk
    /// would give a game started again after a kill.
    std::shared_ptr<engine::PreferenceStore> copy() const {
        std::shared_ptr<engine::PreferenceStore> to = engine::makeMemoryStore();
        for (const auto& [key, kind] : kinds_) {
            switch (kind) {
            case Kind::Int:
                to->setInt(key, getInt(key, 0));
                break;
            case Kind::Float:
                to->setFloat(key, getFloat(key, 0));
                break;
            case Kind::String:
                to->setString(key, getString(key, ""));
                break;
            }
        }
        return to;
    }

private:
    enum class Kind { Int, Float, String };
    /// What each key was last written as (every key comes from a write: the save
    /// starts empty).
    std::map<std::string, Kind> kinds_;
};

} // namespace testing_support
