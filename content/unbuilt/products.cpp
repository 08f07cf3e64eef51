// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/store/store_parts.h"

namespace Vellmora::content {
void buildPricePanel(engine::Scene&, HudRefs&) {} // unbuilt
void buildSlotFinder(engine::Scene&, const PlayerRig&) {} // unbuilt
} // namespace Vellmora::content
