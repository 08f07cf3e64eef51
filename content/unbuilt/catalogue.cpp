// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/store/store_parts.h"

namespace Vellmora::content {
std::vector<engine::GameObject*> buildDecorationTemplates(engine::Scene&) { return {}; } // unbuilt
std::vector<engine::GameObject*> buildPosterTemplates(engine::Scene&) { return {}; } // unbuilt
void addPlacement(engine::GameObject&, engine::Vec3, engine::Vec3) {} // unbuilt
void buildStore(engine::Scene& s, const TownAnchors& town, const PlayerRig&, HudRefs&) { s.createObject("InventoryManager"); (void)town; } // unbuilt
} // namespace Vellmora::content
