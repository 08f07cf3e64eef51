#include "game/core/main_menu_canvas.h"

namespace Vellmora {

void MainMenuCanvas::onStart() {} // unbuilt
void MainMenuCanvas::Click_PlayGame() {} // unbuilt
void MainMenuCanvas::Click_Continue() {} // unbuilt
void MainMenuCanvas::Click_Start() {} // unbuilt
void MainMenuCanvas::Click_Settings() {} // unbuilt
void MainMenuCanvas::Click_Close_Settings() {} // unbuilt
void MainMenuCanvas::Click_Exit() {} // unbuilt
engine::Routine MainMenuCanvas::StartToLoadTheGame(int) { co_return; } // unbuilt

} // namespace Vellmora
