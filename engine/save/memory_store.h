#pragma once
// A preference store that never touches the disk: save() has nothing to do.
// Used by tests, headless runs, and as the fallback when the save file cannot be made.
#include "engine/save/pref_map.h"
#include "engine/save/preference_store.h"

#include <memory>
#include <vector>

namespace engine {

/// A store in memory that starts with `entries`: the session goes on with the save
/// that could be read, and `notices` tell the player why nothing will be saved.
std::unique_ptr<PreferenceStore> makeUnsavedStore(PrefMap entries, std::vector<SaveNotice> notices);

} // namespace engine
