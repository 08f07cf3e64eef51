/*
 * Looks up the shared canvas that panels hang from and creates it on the first call, storing it in
 * HudRefs; a GameCanvas is added only while hud.hud is null, so an existing one stays in use.
 */
#include "content/hud/hud_canvas.h"

#include "engine/ui/ui_factory.h"
#include "game/ui/game_canvas.h"

namespace Vellmora::content {

engine::Transform& hudCanvas(engine::Scene& scene, HudRefs& hud) {
    if (!hud.canvas) {
        engine::ui::Canvas& canvas = engine::ui::createCanvas(scene, "HUDCanvas", 10);
        hud.canvas = &canvas.gameObject();
        if (!hud.hud) {
            canvas.gameObject().addComponent<GameCanvas>();
            hud.hud = &canvas.gameObject();
        }
    }
    return hud.canvas->transform();
}

GameCanvas* hudComponent(const HudRefs& hud) {
    return hud.hud ? hud.hud->getComponent<GameCanvas>() : nullptr;
}

} // namespace Vellmora::content
