/*
 * Pausing combines the Pause suspension, a time scale of 0 and hud.isPaused, and Continue must
 * undo all three or the game stays partly paused. The settings page only swaps places with the
 * menu and leaves them alone.
 */
#include "game/ui/panels/pause_panel.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/play_suspension.h"
#include "game/ui/game_canvas.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

using panels::setActive;

void PausePanel::Pause(GameCanvas& hud) {
    PlaySuspension::SuspendFor(SuspendReason::Pause);
    engine::Time::setTimeScale(0);
    hud.isPaused = true;
    setActive(hud.Panel_Pause, true);
    setActive(hud.Panel_GameUI, false);
}

void PausePanel::Continue(GameCanvas& hud) {
    PlaySuspension::ResumeFrom(SuspendReason::Pause);
    engine::Time::setTimeScale(1);
    hud.isPaused = false;
    setActive(hud.Panel_Pause, false);
    // Hidden as well, so that continuing works from either page.
    setActive(hud.Panel_Settings, false);
    setActive(hud.Panel_GameUI, true);
}

void PausePanel::OpenSettings(GameCanvas& hud) {
    setActive(hud.Panel_Settings, true);
    setActive(hud.Panel_Pause, false);
}

void PausePanel::CloseSettings(GameCanvas& hud) {
    setActive(hud.Panel_Settings, false);
    setActive(hud.Panel_Pause, true);
}

void PausePanel::Restart() {
    // The next scene sets the time scale again when it starts.
    if (engine::Scene* s = engine::Scenes::active()) engine::Scenes::load(s->buildIndex());
}

void PausePanel::BackToMenu() {
    engine::Scenes::load("MainMenu");
}

// Uses a reason of its own and leaves the time scale and hud.isPaused alone, so that scaled time
// runs on behind the note.
void PausePanel::ShowNote(GameCanvas& hud) {
    setActive(hud.Panel_GameUI, false);
    PlaySuspension::SuspendFor(SuspendReason::Note);
}

} // namespace Vellmora
