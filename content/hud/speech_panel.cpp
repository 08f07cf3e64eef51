// The speech panel at the bottom of the screen: who speaks, and the line being typed.
#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "content/ui/palette.h"
#include "engine/ui/ui_factory.h"
#include "game/people/speech.h"

namespace Vellmora::content {

namespace ui = engine::ui;

void buildSpeechPanel(engine::Scene& scene, HudRefs& hud) {
    engine::Transform& canvas = hudCanvas(scene, hud);

    // The manager stays active (its timers run) while the panel is hidden.
    ui::RectTransform& root = ui::createRect(canvas, "SpeechManager");
    root.stretch();
    SpeechManager& speech = root.gameObject().addComponent<SpeechManager>();

    ui::Image& panel = ui::createPanel(root.transform(), "Panel_Speech", {1240, 220});
    panel.getComponent<ui::RectTransform>()->place({0.5f, 0}, {0, 36}, {1240, 220});
    panel.raycastTarget = false; // the world stays clickable under it
    auto& t = panel.transform();
    ui::Text& speaker =
        ui::createText(t, "Text_Speaker", "", ui::style::kFontBody, ui::TextAnchor::MiddleLeft);
    speaker.getComponent<ui::RectTransform>()->place({0, 1}, {36, -18}, {1168, 44});
    speaker.bold = true;
    speaker.color = palette::kAccent;
    ui::Text& line =
        ui::createText(t, "Text_SpeechText", "", ui::style::kFontBody, ui::TextAnchor::UpperLeft);
    line.getComponent<ui::RectTransform>()->place({0, 1}, {36, -72}, {1168, 130});
    line.wrap = true;

    speech.Panel_Speech = panel.gameObject();
    speech.Text_Speaker = speaker;
    speech.Text_SpeechText = line;
    panel.gameObject().setActive(false);
}

} // namespace Vellmora::content
