#pragma once
// A store that tells someone after each save that wrote something: the browser build
// copies the page's files into lasting storage then.
#include <functional>
#include <memory>

#include "engine/save/preference_store.h"

namespace engine {

/// Forwards everything to `inner`; after a save() that had writes or deletes to
/// commit, and after the final save when the store is destroyed with some pending,
/// calls `afterSave`. Saves with nothing to write call nothing.
std::unique_ptr<PreferenceStore> notifyAfterSaves(std::unique_ptr<PreferenceStore> inner,
                                                  std::function<void()> afterSave);

} // namespace engine
