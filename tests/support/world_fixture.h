#pragma once
// Scenes for the world and interaction tests: an engine with physics, animation,
// silent audio and widgets (and navigation when asked) installed before its scene
// loads, and a first-person player made of engine pieces: a capsule body tagged
// "Player" with the player component, an eye camera tagged "MainCamera" and a hands
// rig with a hammer and a broom.
#include <functional>
#include <memory>
#include <string>

#include "content/audio/game_sounds.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_module.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_module.h"
#include "game/player/fps_hand_rotator.h"
#include "game/player/hero_player_script.h"
#include "game/sound/audio_manager.h"
#include "stepping.h"

namespace testing_support {

struct PlayerParts {
    engine::GameObject* body = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* hammer = nullptr;
    engine::GameObject* broom = nullptr;
    Vellmora::HeroPlayerScript* hero = nullptr;
    Vellmora::FPSHandRotator* hands = nullptr;
    engine::CharacterController* controller = nullptr;
};

inline constexpr float kEyeHeight = 1.6f;

/// The player standing with its feet at `feet`, looking along +z.
inline PlayerParts addPlayer(engine::Scene& s, engine::Vec3 feet) {
    PlayerParts p;
    p.body = &s.createObject("Player");
    p.body->setTag("Player");
    p.body->transform().setPosition(feet);
    p.controller =
        &p.body->addComponent<engine::CharacterController>(0.35f, 1.8f, engine::Vec3{0, 0.9f, 0});
    p.hero = &p.body->addComponent<Vellmora::HeroPlayerScript>();
    p.hero->characterController = p.controller;

    p.camera = &s.createObject("Camera", &p.body->transform());
    p.camera->setTag("MainCamera");
    p.camera->transform().setLocalPosition({0, kEyeHeight, 0});
    p.camera->addComponent<engine::Camera>();

    engine::GameObject& rig = s.createObject("Hands", &p.camera->transform());
    p.hands = &rig.addComponent<Vellmora::FPSHandRotator>();
    p.hands->Hands_Parent = &rig;
    auto tool = [&](const char* name) {
        engine::GameObject& g = s.createObject(name, &rig.transform());
        auto clip = std::make_shared<engine::AnimationClip>("Work");
        clip->eulerAngles("", {{0.0f, {0, 0, 0}}, {0.2f, {40, 0, 0}}, {0.4f, {0, 0, 0}}});
        auto& anim = g.addComponent<engine::Animation>();
        anim.playAutomatically = false;
        anim.addClip(clip);
        g.setActive(false);
        return &g;
    };
    p.hammer = tool("Hammer");
    p.broom = tool("Broom");
    p.hands->Hammer = p.hammer;
    p.hands->Broom = p.broom;
    return p;
}

/// Points the player's eye at `target` (body yaw, camera pitch).
inline void lookAt(const PlayerParts& p, engine::Vec3 target) {
    p.camera->transform().lookAt(target);
}

inline void addAudioManager(engine::Scene& s) {
    engine::GameObject& go = s.createObject("AudioManager");
    go.addComponent<engine::AudioSource>().setLoop(false);
    Vellmora::content::loadSounds(go.addComponent<Vellmora::AudioManager>());
}

class WorldFixture : public Stepping {
public:
    /// `store`: the save the engine plays on; a memory store when null.
    explicit WorldFixture(std::function<void(engine::Scene&)> build, bool navigation = false,
                          std::unique_ptr<engine::PreferenceStore> store = nullptr) {
        engine::EngineConfig cfg;
        cfg.input = input;
        if (store) cfg.store = std::move(store);
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        engine::installPhysics(*eng);
        engine::installAnimation(*eng);
        engine::installAudio(*eng, false);
        engine::ui::installUi(*eng);
        if (navigation) engine::installNavigation(*eng);
        eng->scenes().registerScene("World", std::move(build));
        eng->scenes().loadImmediately(0);
    }

    engine::Scene& scene() { return *eng->scenes().activeScene(); }
    /// Restarts the scene as the game's restart does (the store is kept) and runs its
    /// first frame.
    void restart() {
        eng->scenes().reloadActiveScene();
        frames(2); // the switch at the end of the first, the new scene's first run next
    }
};

} // namespace testing_support
