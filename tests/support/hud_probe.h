#pragma once
// A small HUD for world tests: the canvas, the crosshair, the notice banner, the info
// line, the grab hint and the blink overlay that the player's interactions talk to,
// and the game manager's key bindings. The HUD component and the game manager are
// built in their own subsystems; where they are not (yet) there, HudProbe::live()
// says so and tests check only what does not depend on them.
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_factory.h"
#include "game/core/advanced_game_manager.h"
#include "game/ui/game_canvas.h"

namespace testing_support {

class HudProbe {
public:
    void build(engine::Scene& s) {
        engine::ui::Canvas& canvas = engine::ui::createCanvas(s, "HUD");
        engine::GameObject& root = canvas.gameObject();
        engine::ui::RectTransform& gameUi =
            engine::ui::createRect(root.transform(), "Panel_GameUI");
        gameUi.stretch();
        engine::ui::RectTransform& cross =
            engine::ui::createRect(gameUi.transform(), "Crosshair", {12, 12});
        engine::ui::Image& banner =
            engine::ui::createImage(gameUi.transform(), "Panel_WarningPanel", {600, 80});
        bannerText_ = &engine::ui::createText(banner.transform(), "Text", "");
        banner.gameObject().setActive(false);
        engine::ui::Text& info = engine::ui::createText(gameUi.transform(), "Text_Info", "");
        engine::ui::Text& grab = engine::ui::createText(gameUi.transform(), "Text_GrabHint", "");
        grab.gameObject().setActive(false);
        engine::ui::Image& blink =
            engine::ui::createImage(root.transform(), "Image_Blinking", {100, 100});
        blink.rectTransform()->stretch();
        auto& anim = blink.gameObject().addComponent<engine::Animation>();
        anim.playAutomatically = false;
        for (const char* name : {"GotoSleep", "Blink"}) {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            clip->alpha("", {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
            anim.addClip(clip);
        }

        Vellmora::GameCanvas& hud = root.addComponent<Vellmora::GameCanvas>();
        hud.Panel_GameUI = &gameUi.gameObject();
        hud.Crosshair = &cross.gameObject();
        hud.Panel_WarningPanel = &banner.gameObject();
        hud.Text_Info = &info;
        hud.Text_GrabHint = &grab;
        hud.image_Blinking = &blink.gameObject();
    }

    /// The HUD component runs in this build (it publishes itself when created).
    bool live() const { return Vellmora::GameCanvas::Instance.get() != nullptr; }
    std::string bannerText() const { return bannerText_ ? bannerText_->text : std::string(); }

private:
    engine::ui::Text* bannerText_ = nullptr;
};

/// The game manager as a holder of the key bindings and the control scheme only: its
/// object stays inactive, so that none of its own start-up runs in a small fixture.
inline Vellmora::AdvancedGameManager&
addBindings(engine::Scene& s, engine::KeyCode interact = engine::KeyCode::E,
            Vellmora::ControllerType scheme = Vellmora::ControllerType::PC) {
    engine::GameObject& g = s.createObject("Bindings");
    g.setActive(false);
    auto& gm = g.addComponent<Vellmora::AdvancedGameManager>();
    gm.InteractingKey = interact;
    gm.GrabbingKey = engine::KeyCode::F;
    gm.controllerType = scheme;
    Vellmora::AdvancedGameManager::Instance = &gm;
    return gm;
}

} // namespace testing_support
