/*
 * Passes a click on to the tool panel only when every check holds.
 */
#include "game/ui/panels/tool_button.h"

#include "engine/core/engine.h"
#include "game/ui/game_canvas.h"
#include "game/ui/mechanic_selection_manager.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

void ToolButton::ToggleToolPanel() {
    if (MechanicSelectionManager* m = MechanicSelectionManager::Instance.get())
        m->Toogle_Panel_MechanicSelection();
}

void ToolButton::Click(GameCanvas& hud) {
    if (hud.isPaused || hud.isGameOver) return;
    const float now = engine::Time::time();
    // After a click at 10.0 s, one at 10.25 is refused and one at 10.3 passes. Refused clicks do
    // not lengthen the wait.
    if (!(now > hud.lastTabClick + 0.25f)) return;
    const Mode mode = panels::currentMode();
    // The selecting mode is let through so that the same button can close the panel.
    if (mode != Mode::Free && mode != Mode::InMechanicSelecting) return;
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (!gm || !panels::isActive(gm->CameraMain)) return;
    hud.lastTabClick = now;
    ToggleToolPanel();
}

} // namespace Vellmora
