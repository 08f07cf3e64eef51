#pragma once
// The pieces the HUD is built from. Each adds its widgets under one of the HUD's
// canvases and fills the GameCanvas fields that refer to them.
#include "content/scene_parts.h"
#include "engine/ui/canvas.h"
#include "game/ui/game_canvas.h"

namespace Vellmora::content::hud {

struct HudBuild {
    engine::Scene& scene;
    const GameSettings& settings;
    GameCanvas& canvas;
    /// The in-play layer (status, bars, crosshair, buttons), hidden while paused.
    engine::Transform& gameUI;
    /// Full-screen panels above the play layer and the others' panels (inventory, map).
    engine::Transform& panels;
    /// The banner and the money notice, above every panel.
    engine::Transform& notices;
    /// Eyelids and the blood flash, over everything but the menus.
    engine::Transform& effects;
    /// The pause menu and its settings.
    engine::Transform& menus;
};

/// Money and experience with their icons; the health and stamina bars.
void buildStatus(HudBuild& b);
/// Crosshair, the info line under it and the grab hint.
void buildCentre(HudBuild& b);
/// Tool-panel, map and pause buttons; the placement bar with the build and rotate buttons.
void buildButtons(HudBuild& b);
/// Notification banner and money notice.
void buildNotices(HudBuild& b);
/// Eyelid overlay and blood flash.
void buildEffects(HudBuild& b);
/// Pause menu and the settings panel.
void buildPauseMenu(HudBuild& b);
/// The inventory panel shell: tabs, a scroll page per tab, the close button.
void buildInventoryPanel(HudBuild& b);
/// The map overlay and the camera that draws it.
void buildMapPanel(HudBuild& b);

} // namespace Vellmora::content::hud
