// The clock object with the sun, the sky and the street lamps, and its clock panel at
// the top of the HUD.
#include <algorithm>
#include <memory>

#include "content/scene_parts.h"
#include "content/ui/palette.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_factory.h"
#include "game/environment/day_night_manager.h"
#include "game/environment/night_lighting.h"

namespace Vellmora::content {

namespace {

void buildClockPanel(engine::GameObject& panelGameUI, DayNightManager& clock) {
    engine::ui::Image& panel =
        engine::ui::createPanel(panelGameUI.transform(), "Panel_Clock", {210, 104});
    panel.rectTransform()->place({0.5f, 1}, {0, -18}, {210, 104});
    panel.raycastTarget = false;
    engine::ui::Text& time =
        engine::ui::createText(panel.transform(), "Text_Time", "08:00",
                               engine::ui::style::kFontTitle, engine::ui::TextAnchor::MiddleCenter);
    time.bold = true;
    time.rectTransform()->place({0.5f, 1}, {0, -8}, {190, 54});
    engine::ui::Text& day =
        engine::ui::createText(panel.transform(), "Text_Day", "DAY 0",
                               engine::ui::style::kFontSmall, engine::ui::TextAnchor::MiddleCenter);
    day.color = palette::kTextMuted;
    day.rectTransform()->place({0.5f, 0}, {0, 8}, {190, 34});
    clock.timetext = &time;
    clock.daytext = &day;
}

} // namespace

void buildEnvironment(engine::Scene& scene, const TownAnchors& town, HudRefs& hud) {
    engine::GameObject& go = scene.createObject("DayNightManager");
    DayNightManager& clock = go.addComponent<DayNightManager>();

    engine::Light* sun = town.sun;
    if (!sun) {
        // A town without a sun of its own still gets day and night.
        engine::GameObject& s = scene.createObject("Sun");
        s.transform().setEulerAngles({50, -30, 0});
        sun = &s.addComponent<engine::Light>(engine::Light::Type::Directional,
                                             engine::Color::rgb8(255, 244, 226), 0.8f);
    }
    clock.Sun = sun;

    std::shared_ptr<engine::Material> sky = town.skyMaterial;
    if (!sky) {
        sky = std::make_shared<engine::Material>("Sky");
        sky->name = "TownSky";
        engine::RenderSettings::setSkybox(sky);
    }
    clock.skyboxMaterial = sky;
    clock.ambienceColorNight = engine::Color::rgb8(44, 54, 96);
    // The clock fades the ambient colour between white and the night's; it tints the
    // town's sky, horizon and ground ambient alike, so every side darkens at night.

    // The day starts at sunrise: the lamps come on at the first sunset.
    std::vector<engine::MaterialPtr> globes;
    for (engine::Light* lamp : town.streetLamps) {
        if (!lamp) continue;
        lamp->setEnabled(false);
        clock.lights.emplace_back(lamp);
        if (auto* r = lamp->gameObject().getComponent<engine::MeshRenderer>())
            if (engine::MaterialPtr m = r->sharedMaterial();
                m && std::find(globes.begin(), globes.end(), m) == globes.end())
                globes.push_back(m);
    }
    // The lamps' glass glows brightly while they are lit and faintly by day.
    auto glow = [globes](float strength) {
        for (const engine::MaterialPtr& m : globes)
            m->setColor("_EmissionColor", m->color() * strength);
    };
    clock.EventToInvokeWhenSunSet.addListener([glow] { glow(1.6f); });
    clock.EventToInvokeWhenSunRise.addListener([glow] { glow(0.35f); });

    // Moonlight-blue fill for what the player faces at night; the night's look fades
    // in and out with the clock.
    engine::GameObject& moon = scene.createObject("NightFill", &go.transform());
    auto& fill = moon.addComponent<engine::Light>(engine::Light::Type::Directional,
                                                  engine::Color::rgb8(178, 192, 240), 0.0f);
    fill.shadows = false;
    fill.followsView = true;
    fill.setEnabled(false);
    go.addComponent<NightLighting>().fill = fill;

    if (hud.panelGameUI) buildClockPanel(*hud.panelGameUI, clock);
}

} // namespace Vellmora::content
