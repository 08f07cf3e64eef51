#pragma once
// A save in memory that tells the test about each commit: to count them, or to copy
// what a disk would hold after each one.
#include <functional>
#include <memory>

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
};

} // namespace testing_support
