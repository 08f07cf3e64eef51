#pragma once
// The save as this device keeps it.
#include <memory>
#include <string>

#include "engine/save/preference_store.h"

namespace engine {

/// The SQLite save at `path` (see openSqliteStore). In a browser its folder is the
/// page's lasting storage, and every save is copied out there once committed.
std::unique_ptr<PreferenceStore> openDeviceSave(const std::string& path);

} // namespace engine
