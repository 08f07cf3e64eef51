// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/scene_parts.h"

namespace Vellmora::content {
std::vector<engine::GameObject*> buildWorldProps(engine::Scene&, const TownAnchors&) { return {}; } // unbuilt
} // namespace Vellmora::content
