#pragma once
// What changed in the store between two saves: written values, deleted keys, and
// whether every key was deleted first. A save hands one change set to the change
// log and to the background writer; both apply it the same way.
#include "engine/save/pref_map.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ChangeSet {
    /// Every key was deleted before the changes below.
    bool clearAll = false;
    /// A value for a written key, nothing for a deleted one. Ordered, so a write walks
    /// the key b-tree front to back.
    std::map<std::string, std::optional<PrefMap::Value>, std::less<>> changes;

    bool empty() const { return !clearAll && changes.empty(); }

    /// Folds a later change set into this one: its changes win, and its delete-all
    /// drops everything this one held.
    void merge(ChangeSet&& later);

    /// Applies the changes to an in-memory map.
    void applyTo(PrefMap& map) const;

    /// Bytes of keys and values, for sizing buffers and reports.
    std::size_t payloadBytes() const;
};

/// The change set as bytes (little-endian, length-prefixed), for the change log.
void encodeChangeSet(const ChangeSet& changes, std::string& out);

/// Reads what encodeChangeSet wrote; false for bytes it did not write.
bool decodeChangeSet(std::string_view bytes, ChangeSet& out);

} // namespace engine
