#pragma once
// The pause menu and its settings page, restarting and leaving for the menu, and the
// note that hides the game's HUD.
namespace Vellmora {

class GameCanvas;

class PausePanel {
public:
    void Pause(GameCanvas& hud);
    void Continue(GameCanvas& hud);
    void OpenSettings(GameCanvas& hud);
    void CloseSettings(GameCanvas& hud);
    void Restart();
    void BackToMenu();
    void ShowNote(GameCanvas& hud);
};

} // namespace Vellmora
