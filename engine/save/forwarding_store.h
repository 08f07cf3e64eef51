/*
 * Passes each store call to a shared inner store, so a derived wrapper overrides just the calls it
 * changes and reaches the original through inner(). The inner store must not be null, because the
 * methods dereference it unchecked.
 */
#pragma once
// A store that hands every call on to another: the base of wrappers that watch or
// share a save and change only what they need.
#include <memory>

#include "engine/save/preference_store.h"

namespace engine {

class ForwardingStore : public PreferenceStore {
public:
    explicit ForwardingStore(std::shared_ptr<PreferenceStore> inner) : inner_(std::move(inner)) {}

    int getInt(std::string_view k, int f) const override { return inner_->getInt(k, f); }
    float getFloat(std::string_view k, float f) const override { return inner_->getFloat(k, f); }
    std::string getString(std::string_view k, std::string_view f) const override {
        return inner_->getString(k, f);
    }
    void setInt(std::string_view k, int v) override { inner_->setInt(k, v); }
    void setFloat(std::string_view k, float v) override { inner_->setFloat(k, v); }
    void setString(std::string_view k, std::string_view v) override { inner_->setString(k, v); }
    bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
    void deleteKey(std::string_view k) override { inner_->deleteKey(k); }
    void deleteAll() override { inner_->deleteAll(); }
    void save() override { inner_->save(); }
    // Forwarded although the base class has a body: that default would answer true without asking
    // the inner store. The inner flush() does not come back through this wrapper's save().
    bool flush() override { return inner_->flush(); }
    std::vector<SaveNotice> takeNotices() override { return inner_->takeNotices(); }
    std::vector<std::string> keysWithPrefix(std::string_view p) const override {
        return inner_->keysWithPrefix(p);
    }
    std::size_t size() const override { return inner_->size(); }

protected:
    // Const, yet hands out a mutable store, so const overrides can write through it.
    PreferenceStore& inner() const { return *inner_; }

private:
    std::shared_ptr<PreferenceStore> inner_;
};

} // namespace engine
