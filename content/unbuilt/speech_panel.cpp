// Skeleton so that everything links until this part is built; its owner deletes the file.
#include "content/scene_parts.h"

namespace Vellmora::content {
void buildSpeechPanel(engine::Scene&, HudRefs&) {} // unbuilt
} // namespace Vellmora::content
