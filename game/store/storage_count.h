#pragma once
// How many of a catalogue item the player has in storage, kept in the store under the
// item's bare name. The stored value is untrusted: a missing, negative or wrongly typed
// one reads as none, a huge one as the most storage holds, so the panel never shows a
// negative count and no count can wrap over when one more is added.
#include <string_view>

namespace Vellmora {

/// The most of one item that storage holds.
inline constexpr int kStorageLimit = 9999;

/// The stored count of `name`, within 0 and kStorageLimit.
int StoredCount(std::string_view name);
/// Stores `count` (kept within 0 and kStorageLimit) under `name` and saves the store.
void StoreCount(std::string_view name, int count);
/// Writes the count without saving: for a count that changes together with money or a
/// placement record, whose own save right after commits both at once, so that a game
/// killed in between never keeps one without the other.
void WriteStoredCount(std::string_view name, int count);

} // namespace Vellmora
