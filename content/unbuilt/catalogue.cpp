// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/store/store_parts.h"

namespace Vellmora::content {
void buildStore(engine::Scene& s, const TownAnchors& town, const PlayerRig&, HudRefs&) { s.createObject("InventoryManager"); (void)town; } // unbuilt
} // namespace Vellmora::content
