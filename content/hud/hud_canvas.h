#pragma once
// The canvas the panels of the HUD go on. The HUD builder makes it; a panel builder
// run without one (a test scene with just that panel) makes a canvas and a GameCanvas
// of its own so that its buttons have somewhere to go.
#include "content/scene_parts.h"

namespace Vellmora {
class GameCanvas;
}

namespace Vellmora::content {

/// hud.canvas, made (with a GameCanvas on it as hud.hud) when the HUD builder has not.
engine::Transform& hudCanvas(engine::Scene& scene, HudRefs& hud);
/// The GameCanvas of the HUD, or null.
GameCanvas* hudComponent(const HudRefs& hud);

} // namespace Vellmora::content
