#include "game/store/storage_count.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace Vellmora {

int StoredCount(std::string_view name) {
    // A value of another type reads as the default.
    return std::clamp(engine::Prefs::getInt(name, 0), 0, kStorageLimit);
}

void StoreCount(std::string_view name, int count) {
    WriteStoredCount(name, count);
    engine::Prefs::save();
}

void WriteStoredCount(std::string_view name, int count) {
    engine::Prefs::setInt(name, std::clamp(count, 0, kStorageLimit));
}

} // namespace Vellmora
