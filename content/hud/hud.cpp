#include "content/hud/hud_parts.h"
#include "content/ui/icons.h"
#include "content/ui/save_notice.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content {

namespace {
engine::ui::Canvas& layer(engine::Scene& scene, const char* name, int sortOrder) {
    return engine::ui::createCanvas(scene, name, sortOrder);
}
} // namespace

HudRefs buildHud(engine::Scene& scene, const GameSettings& settings) {
    // The HUD's own canvas carries GameCanvas; the other parts add their panels to it.
    engine::ui::Canvas& main = layer(scene, "HUD", 0);
    GameCanvas& gc = main.gameObject().addComponent<GameCanvas>();
    gc.Sprite_Touch = icons::touchButton();

    engine::ui::RectTransform& gameUI = engine::ui::createRect(main.transform(), "Panel_GameUI");
    gameUI.stretch();
    gc.Panel_GameUI = gameUI.gameObject();

    // Layers above the others' panels, in drawing order.
    engine::ui::Canvas& panels = layer(scene, "HUD_Panels", 3);
    engine::ui::Canvas& notices = layer(scene, "HUD_Notices", 5);
    engine::ui::Canvas& effects = layer(scene, "HUD_Effects", 8);
    engine::ui::Canvas& menus = layer(scene, "HUD_Menus", 10);

    hud::HudBuild b{scene,
                    settings,
                    gc,
                    gameUI.transform(),
                    panels.transform(),
                    notices.transform(),
                    effects.transform(),
                    menus.transform()};
    hud::buildStatus(b);
    hud::buildCentre(b);
    hud::buildButtons(b);
    hud::buildInventoryPanel(b);
    hud::buildMapPanel(b);
    hud::buildNotices(b);
    hud::buildEffects(b);
    hud::buildPauseMenu(b);
    // Above the menus too (saving that fails is worth knowing on the pause menu), low
    // on the screen between the touch controls, where it hides no panel's controls.
    buildSaveNotice(layer(scene, "HUD_SaveNotice", 12).transform(), {0.5f, 0}, {0, 36}, 760);

    HudRefs refs;
    refs.canvas = &main.gameObject();
    refs.hud = &main.gameObject();
    refs.panelGameUI = &gameUI.gameObject();
    return refs;
}

} // namespace Vellmora::content
