// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/scene_parts.h"

namespace Vellmora::content {
HudRefs buildHud(engine::Scene&, const GameSettings&) { return {}; } // unbuilt
} // namespace Vellmora::content
