#pragma once
// A preference store that never touches the disk: save() has nothing to do.
// Used by tests, headless runs, and as the fallback when the save file cannot be made.
#include "engine/save/preference_store.h"
