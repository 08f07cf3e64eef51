/*
 * Shows a notice on a single panel and closes it by a timer kept on the canvas, so a new notice
 * replaces both the text and the timer of the one before.
 */
#include "game/ui/panels/notice_banner.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/ui/game_canvas.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

namespace {

// Looks only below the panel's children; a text on the panel object itself is not found.
engine::ui::Text* childText(engine::GameObject& panel) {
    for (engine::Transform* child : panel.transform().children())
        if (auto* t = child->gameObject().getComponentInChildren<engine::ui::Text>(true)) return t;
    return nullptr;
}

} // namespace

void NoticeBanner::Show(GameCanvas& hud, const std::string& text, bool isPositive) {
    engine::GameObject* panel = hud.Panel_WarningPanel.get();
    if (panel) {
        // Off and on again: the appearance animation starts over.
        panel->setActive(false);
        panel->setActive(true);
        if (engine::ui::Text* t = childText(*panel)) t->text = text;
        if (auto* img = panel->getComponent<engine::ui::Image>())
            img->color = isPositive ? hud.color_positive : hud.color_negative;
    }
    // Without this, a notice shown 1.5 s after another would be closed only 0.5 s later by the
    // older timer.
    hud.stopRoutine(hud.i);
    hud.i = hud.startRoutine(CloseAfterDelay(hud));
}

engine::Routine NoticeBanner::CloseAfterDelay(GameCanvas& hud) {
    co_await engine::Wait(2.0);
    hud.Hide_Warning_Not();
}

void NoticeBanner::Hide(GameCanvas& hud) {
    engine::GameObject* panel = hud.Panel_WarningPanel.get();
    if (!panel) return;
    panel->setActive(false);
    if (engine::ui::Text* t = childText(*panel)) t->text.clear();
}

} // namespace Vellmora
