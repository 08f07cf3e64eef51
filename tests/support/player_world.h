#pragma once
// Scenes for the player's tests: an engine with the modules the game runs on
// (widgets, null renderer, physics, animation, silent audio), a scene built by the
// test before anything in it wakes up (as the game's scenes are), the control scheme
// as a game manager would report it, and finger gestures that go through the widget
// event system.
#include <functional>
#include <memory>

#include "content/audio/game_sounds.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/platform_module.h"
#include "engine/ui/ui_module.h"
#include "game/core/advanced_game_manager.h"
#include "game/player/first_person_controller.h"
#include "game/player/hero_player_script.h"
#include "physics_helpers.h"
#include "stepping.h"

namespace testing_support {

class PlayerWorld : public Stepping {
public:
    explicit PlayerWorld(std::function<void(engine::Scene&)> build,
                         Vellmora::ControllerType scheme = Vellmora::ControllerType::PC,
                         double frameTime = 1.0 / 60.0, int width = 1280, int height = 720) {
        engine::EngineConfig cfg;
        cfg.fixedFrameTime = frameTime;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        cfg.input = input;
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        engine::ui::installUi(*eng);
        engine::installNullRenderer(*eng);
        engine::installPhysics(*eng);
        engine::installAnimation(*eng);
        engine::installAudio(*eng, false);
        eng->scenes().registerScene("World", [build, scheme](engine::Scene& s) {
            reportScheme(s, scheme);
            if (build) build(s);
        });
        eng->scenes().loadImmediately(0);
    }
    engine::Scene& scene() { return *eng->scenes().activeScene(); }

private:
    /// The scheme comes from the game manager. Its object stays inactive, so that
    /// none of the manager's own start-up runs in these small scenes.
    static void reportScheme(engine::Scene& s, Vellmora::ControllerType scheme) {
        engine::GameObject& go = s.createObject("SchemeOnly");
        go.setActive(false);
        auto& gm = go.addComponent<Vellmora::AdvancedGameManager>();
        gm.controllerType = scheme;
        Vellmora::AdvancedGameManager::Instance = &gm;
    }
};

/// A bare walking body: capsule (origin at the feet), movement, the player component
/// holding the stamina, an eye child whose yaw the body copies, a looping hand clip
/// on it and a footstep source.
struct WalkingBody {
    engine::GameObject* go = nullptr;
    engine::GameObject* eye = nullptr;
    engine::CharacterController* cc = nullptr;
    Vellmora::FirstPersonController* move = nullptr;
    Vellmora::HeroPlayerScript* hero = nullptr;
    engine::Animation* hands = nullptr;
    engine::AudioSource* steps = nullptr;
    float feet() const { return go->transform().position().y; }
    engine::Vec3 at() const { return go->transform().position(); }
};

inline WalkingBody makeWalkingBody(engine::Scene& s, engine::Vec3 feet) {
    WalkingBody b;
    b.go = &s.createObject("Player");
    b.go->setTag("Player");
    b.go->transform().setPosition(feet);
    b.cc = &b.go->addComponent<engine::CharacterController>(0.3f, 1.8f, engine::Vec3{0, 0.9f, 0});
    b.steps = &b.go->addComponent<engine::AudioSource>();
    b.steps->setClip(Vellmora::content::gameSounds().footstep);
    b.eye = &s.createObject("Eye", &b.go->transform());
    b.eye->transform().setLocalPosition({0, 1.65f, 0});
    b.hands = &b.eye->addComponent<engine::Animation>();
    b.hands->playAutomatically = false;
    auto clip = std::make_shared<engine::AnimationClip>("Walk", engine::WrapMode::Loop);
    clip->position("", {{0.0f, {0, 1.65f, 0}}, {0.3f, {0, 1.63f, 0}}, {0.6f, {0, 1.65f, 0}}});
    b.hands->addClip(clip);
    b.move = &b.go->addComponent<Vellmora::FirstPersonController>();
    b.move->Camera = b.eye;
    b.move->animation_Hand = b.hands;
    b.move->audioSourceWalk = b.steps;
    b.hero = &b.go->addComponent<Vellmora::HeroPlayerScript>();
    b.hero->firstPersonController = b.move;
    b.hero->characterController = b.cc;
    return b;
}

} // namespace testing_support
