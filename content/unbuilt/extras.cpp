// Rain and flowing water wait for the weather Part, the map camera and the objective
// arrow for the map Part, the advertising manager for the advertising Part. Each
// stand-in says once that it is not built yet.
#include "content/store/store_parts.h"
#include "game/core/unbuilt.h"

namespace Vellmora::content {
void buildWeather(engine::Scene&, const TownAnchors&) {
    Unbuilt::Reached("buildWeather");
} // unbuilt
void buildMapAndPointer(engine::Scene&, const PlayerRig&, HudRefs&) {
    Unbuilt::Reached("buildMapAndPointer");
} // unbuilt
void buildAds(engine::Scene&, HudRefs&) {
    Unbuilt::Reached("buildAds");
} // unbuilt
} // namespace Vellmora::content
