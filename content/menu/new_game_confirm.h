#pragma once
// The question the menu asks before a new game deletes a save.
#include "engine/core/transform.h"
#include "game/core/main_menu_canvas.h"

namespace Vellmora::content {

/// A card over a dimmed screen: what will be deleted, "Delete and Start" and "Back".
/// Hidden until New Game is pressed with something saved.
void buildNewGameConfirm(engine::Transform& root, MainMenuCanvas& menu);

} // namespace Vellmora::content
