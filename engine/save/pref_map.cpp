/*
 * Implements typed lookups and writes over one ordered map. Getters go through find() and fall
 * back when the key is missing or holds another type; setters go through slot(), which finds or
 * creates the entry to overwrite.
 */
#include "engine/save/pref_map.h"

#include <utility>

namespace engine {

const PrefMap::Value* PrefMap::find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

int PrefMap::getInt(std::string_view key, int fallback) const {
    const Value* v = find(key);
    // Types are not converted: a key holding the float 3.0 gives the fallback here.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}

float PrefMap::getFloat(std::string_view key, float fallback) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

std::string PrefMap::getString(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

// One tree search serves both cases, since lower_bound also yields the insertion hint. A new entry
// starts as the int 0 and must be assigned by the caller.
PrefMap::Value& PrefMap::slot(std::string_view key) {
    auto it = entries_.lower_bound(key);
    if (it != entries_.end() && it->first == key) return it->second;
    return entries_.emplace_hint(it, std::string(key), Value{})->second;
}

void PrefMap::setInt(std::string_view key, int value) {
    slot(key) = value;
}

void PrefMap::setFloat(std::string_view key, float value) {
    slot(key) = value;
}

void PrefMap::setString(std::string_view key, std::string_view value) {
    Value& v = slot(key);
    // Reuse the old buffer when overwriting a string (large values get rewritten often).
    if (auto* s = std::get_if<std::string>(&v)) {
        s->assign(value);
    } else {
        v.emplace<std::string>(value);
    }
}

bool PrefMap::contains(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

bool PrefMap::erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

std::vector<std::string> PrefMap::keysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys sharing a prefix sit side by side: with "a", "ab", "abc", "b" and prefix "ab", the walk
    // starts at "ab" and stops at "b". An empty prefix returns every key.
    for (auto it = entries_.lower_bound(prefix);
         it != entries_.end() && std::string_view(it->first).starts_with(prefix); ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

void PrefMap::append(std::string key, Value value) {
    // The end is only a hint; a key already present has its value replaced.
    entries_.insert_or_assign(entries_.end(), std::move(key), std::move(value));
}

} // namespace engine
