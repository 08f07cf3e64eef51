#pragma once
// Pictures drawn by the game itself: white masks tinted by the widget's colour (icons)
// and soft full-screen shapes (the touch button, the blood vignette). Each is made
// once per run and shared.
#include "engine/render/texture.h"

namespace Vellmora::content::icons {

engine::SpritePtr star();
engine::SpritePtr heart();
engine::SpritePtr bolt();
/// A map pin.
engine::SpritePtr pin();
/// A toolbox.
engine::SpritePtr toolbox();
/// A coin: a disc with an engraved ring.
engine::SpritePtr coin();
/// A closed storage box seen from the front, with its taped lid.
engine::SpritePtr crate();
/// A round glassy disc for touch-style buttons.
engine::SpritePtr touchButton();
/// Clear in the middle, opaque towards the edges (tinted red for the blood flash).
engine::SpritePtr vignette();

} // namespace Vellmora::content::icons
