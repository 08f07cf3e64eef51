#pragma once
// A small gameplay scene for game-layer tests: the real HUD, a game manager, an
// inventory manager, a main camera and (optionally) the player's components, with
// the widget and animation modules. The store can be filled before the scene loads,
// as a saved game would be.
#include <cstdlib>
#include <functional>
#include <memory>

#include "content/scene_parts.h"
#include "engine/animation/animation_module.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "engine_fixture.h"
#include "game/core/advanced_game_manager.h"
#include "game/player/camera_script.h"
#include "game/player/first_person_controller.h"
#include "game/player/hero_player_script.h"
#include "game/store/inventory_manager.h"
#include "game/ui/game_canvas.h"

namespace testing_support {

struct GameWorldOptions {
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    bool withPlayer = true;
    /// Runs on the store before the scene is built.
    std::function<void(engine::PreferenceStore&)> save;
    /// Runs on the game manager before the scene's components wake up (scene values).
    std::function<void(Vellmora::AdvancedGameManager&, engine::Scene&)> tune;
    /// Adds more objects to the scene before it wakes up.
    std::function<void(engine::Scene&)> extra;
};

/// Options with a save only (designated initializers would trip the field warning).
inline GameWorldOptions savedGame(std::function<void(engine::PreferenceStore&)> save) {
    GameWorldOptions o;
    o.save = std::move(save);
    return o;
}
inline GameWorldOptions
tuned(std::function<void(Vellmora::AdvancedGameManager&, engine::Scene&)> tune) {
    GameWorldOptions o;
    o.tune = std::move(tune);
    return o;
}
inline GameWorldOptions scheme(Vellmora::ControllerType type) {
    GameWorldOptions o;
    o.scheme = type;
    return o;
}

class GameWorld {
public:
    explicit GameWorld(GameWorldOptions o = {}) : options_(std::move(o)) {
        engine::ui::installUi(*f.eng);
        engine::installAnimation(*f.eng);
        f.eng->scenes().registerScene("Town", [this](engine::Scene& s) { build(s); });
        f.eng->scenes().registerScene("MainMenu",
                                      [](engine::Scene& s) { s.createObject("MenuMarker"); });
        if (options_.save) options_.save(f.eng->prefs());
        f.eng->scenes().loadImmediately(1);
    }

    engine::Scene& scene() { return f.scene(); }
    engine::PreferenceStore& store() { return f.eng->prefs(); }
    void frames(int n) { f.frames(n); }
    void seconds(double s) { f.seconds(s); }
    engine::ScriptedInput& input() { return *f.input; }
    void tap(engine::KeyCode k) { f.tap(k); }
    std::string text(const char* name) {
        engine::GameObject* g = scene().find(name);
        auto* t = g ? g->getComponentInChildren<engine::ui::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }

    /// The HUD while the scene is still being built (before it has published itself).
    static Vellmora::GameCanvas& hudOf(engine::Scene& s) {
        for (engine::GameObject* g : s.allObjects())
            if (auto* c = g->getComponent<Vellmora::GameCanvas>()) return *c;
        std::abort();
    }

    Vellmora::AdvancedGameManager& gm() { return *Vellmora::AdvancedGameManager::Instance; }
    Vellmora::GameCanvas& hud() { return *Vellmora::GameCanvas::Instance; }

    EngineFixture f;
    engine::GameObject* camera = nullptr;
    Vellmora::HeroPlayerScript* player = nullptr;
    Vellmora::FirstPersonController* movement = nullptr;
    Vellmora::CameraScript* look = nullptr;
    Vellmora::InventoryManager* inventory = nullptr;

private:
    void build(engine::Scene& s) {
        camera = &s.createObject("Main Camera");
        camera->setTag("MainCamera");
        if (options_.withPlayer) {
            // The player's own components publish themselves once they are built;
            // until then the test does it, so that the others can reach them.
            engine::GameObject& body = s.createObject("Player");
            player = &body.addComponent<Vellmora::HeroPlayerScript>();
            movement = &body.addComponent<Vellmora::FirstPersonController>();
            look = &camera->addComponent<Vellmora::CameraScript>();
            Vellmora::HeroPlayerScript::Instance = player;
            Vellmora::FirstPersonController::Instance = movement;
            Vellmora::CameraScript::Instance = look;
        }
        Vellmora::content::GameSettings settings;
        settings.controllerType = options_.scheme;
        Vellmora::content::buildHud(s, settings);
        engine::GameObject& invObject = s.createObject("InventoryManager");
        inventory = &invObject.addComponent<Vellmora::InventoryManager>();
        Vellmora::InventoryManager::Instance = inventory;
        engine::GameObject& gmObject = s.createObject("GameManager");
        auto& gm = gmObject.addComponent<Vellmora::AdvancedGameManager>();
        gm.controllerType = options_.scheme;
        gm.CameraMain = camera;
        gm.InteractingKey = engine::KeyCode::E;
        gm.GrabbingKey = engine::KeyCode::F;
        gm.SelectionKey = engine::KeyCode::Tab;
        if (options_.tune) options_.tune(gm, s);
        if (options_.extra) options_.extra(s);
    }

    GameWorldOptions options_;
};

} // namespace testing_support
