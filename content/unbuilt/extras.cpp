// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/store/store_parts.h"

namespace Vellmora::content {
void buildWeather(engine::Scene&, const TownAnchors&) {} // unbuilt
void buildMapAndPointer(engine::Scene&, const PlayerRig&, HudRefs&) {} // unbuilt
void buildAds(engine::Scene&, HudRefs&) {} // unbuilt
} // namespace Vellmora::content
