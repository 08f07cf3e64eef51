// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/store/store_parts.h"

namespace Vellmora::content {
const std::vector<ProductKind>& productKinds() { static const std::vector<ProductKind> none; return none; } // unbuilt
std::vector<engine::GameObject*> buildProductTemplates(engine::Scene&) { return {}; } // unbuilt
engine::GameObject& buildOrderBoxTemplate(engine::Scene& s, const ProductKind& k, engine::GameObject&) { return s.createTemplate(k.name + "Box"); } // unbuilt
engine::GameObject& buildShelfTemplate(engine::Scene& s, std::string name, int, int) { return s.createTemplate(std::move(name)); } // unbuilt
void buildPricePanel(engine::Scene&, HudRefs&) {} // unbuilt
void buildSlotFinder(engine::Scene&, const PlayerRig&) {} // unbuilt
} // namespace Vellmora::content
