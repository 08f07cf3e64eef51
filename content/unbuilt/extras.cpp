// The advertising manager waits for the advertising Part; the stand-in says once that
// it is not built yet.
#include "content/store/store_parts.h"
#include "game/core/unbuilt.h"

namespace Vellmora::content {
void buildAds(engine::Scene&, HudRefs&) {
    Unbuilt::Reached("buildAds");
} // unbuilt
} // namespace Vellmora::content
