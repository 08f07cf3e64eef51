// The townspeople wait for the customer Parts (behaviour, shopping, the daily
// schedule): until then the town has nobody in it, and this stand-in says so once.
#include "content/store/store_parts.h"
#include "game/core/unbuilt.h"

namespace Vellmora::content {
void buildCustomers(engine::Scene&, const TownAnchors&) {
    Unbuilt::Reached("buildCustomers");
} // unbuilt
} // namespace Vellmora::content
