// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/scene_parts.h"

namespace Vellmora::content {
PlayerRig buildPlayer(engine::Scene&, const TownAnchors&, const GameSettings&) { return {}; } // unbuilt
} // namespace Vellmora::content
