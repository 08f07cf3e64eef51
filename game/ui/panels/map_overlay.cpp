/*
 * The panel's visibility is the only record of whether the map is open, so the panel, camera, fog
 * and suspension must change together.
 */
#include "game/ui/panels/map_overlay.h"

#include "engine/render/render_settings.h"
#include "game/core/play_suspension.h"
#include "game/ui/game_canvas.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

using panels::setActive;

void MapOverlay::Toggle(GameCanvas& hud) {
    if (panels::isActive(hud.MapPanel)) {
        setActive(hud.MapPanel, false);
        setActive(hud.MapPanelCamera, false);
        // Fog is switched on at closing, whatever it was before the map opened.
        engine::RenderSettings::setFog(true);
        PlaySuspension::ResumeFrom(SuspendReason::Map);
    } else {
        setActive(hud.MapPanel, true);
        setActive(hud.MapPanelCamera, true);
        engine::RenderSettings::setFog(false);
        PlaySuspension::SuspendFor(SuspendReason::Map);
    }
}

} // namespace Vellmora
