#pragma once
// The HUD's tool-panel button: toggles the tool panel at most once per quarter second,
// while walking or with the tool panel open, and only while the main camera is on.
namespace Vellmora {

class GameCanvas;

class ToolButton {
public:
    void Click(GameCanvas& hud);
    /// The tool panel opens or closes (no forced value).
    static void ToggleToolPanel();
};

} // namespace Vellmora
