#include "game/world/object_status_tracker.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace Vellmora {

void ObjectStatusTracker::onStart() {
    if (ItemUniqueID.empty()) return;
    if (engine::Prefs::getInt(ItemUniqueID, 0) == 1) engine::destroy(gameObject());
}

void ObjectStatusTracker::DestroyObjectForever() {
    // An object without an identifier is not tracked: writing an empty key would mark
    // nothing and only litter the save.
    if (!ItemUniqueID.empty()) {
        engine::Prefs::setInt(ItemUniqueID, 1);
        engine::Prefs::save();
    }
    engine::destroy(gameObject());
}

} // namespace Vellmora
