#pragma once
// The typed key-value map both store backends keep in memory. Keys are raw
// bytes in ascending byte order, which makes prefix queries a range lookup.
#include "engine/save/preference_store.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefMap {
public:
    // Alternative order matches PrefType: index() is the stored type tag.
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    int getInt(std::string_view key, int fallback) const;
    float getFloat(std::string_view key, float fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool contains(std::string_view key) const;
    /// Returns whether the key was there.
    bool erase(std::string_view key);
    void clear() { entries_.clear(); }

    std::vector<std::string> keysWithPrefix(std::string_view prefix) const;
    std::size_t size() const { return entries_.size(); }

    const Value* find(std::string_view key) const;
    const Entries& entries() const { return entries_; }

    /// Bulk load: keys arriving in ascending order are appended in O(1) each.
    /// Out-of-order keys still land correctly, only slower.
    void append(std::string key, Value value);

private:
    Value& slot(std::string_view key);

    Entries entries_;
};

static_assert(std::variant_size_v<PrefMap::Value> == 3);
static_assert(
    std::is_same_v<
        std::variant_alternative_t<static_cast<std::size_t>(PrefType::Int), PrefMap::Value>, int>);
static_assert(std::is_same_v<
              std::variant_alternative_t<static_cast<std::size_t>(PrefType::Float), PrefMap::Value>,
              float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(PrefType::String),
                                                        PrefMap::Value>,
                             std::string>);

} // namespace engine
