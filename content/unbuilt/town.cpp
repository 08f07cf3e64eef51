// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/scene_parts.h"

namespace Vellmora::content {
TownAnchors buildTown(engine::Scene&) { return {}; } // unbuilt
} // namespace Vellmora::content
