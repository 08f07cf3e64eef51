#include "game/world/object_status_tracker.h"

namespace Vellmora {

void ObjectStatusTracker::onStart() {} // unbuilt
void ObjectStatusTracker::DestroyObjectForever() {} // unbuilt

} // namespace Vellmora
