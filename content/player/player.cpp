#include <algorithm>
#include <memory>

#include "content/audio/game_sounds.h"
#include "content/player/hands.h"
#include "content/scene_parts.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "game/player/camera_script.h"
#include "game/player/first_person_controller.h"
#include "game/player/hero_player_script.h"
#include "game/player/target_highlight.h"
#include "game/world/props.h"

namespace Vellmora::content {

namespace {

// A person-sized body: 1.8 m tall and 0.6 m wide (a shelf aisle of 1 m leaves room),
// climbing kerbs and door sills up to 0.3 m. Its origin is at the feet.
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.8f;
constexpr float kStepOffset = 0.3f;
constexpr float kSlopeLimit = 45.0f;
constexpr float kEyeHeight = 1.65f;
/// Where the player stands when the town has no spawn point: on the pavement in
/// front of the store, facing it.
constexpr engine::Vec3 kDefaultSpawn{12, 0.1f, 4};

/// Look gains for the scheme. The mouse axes give a tenth of the pixels moved, so
/// the class's gains (made for much smaller deltas) would turn 25 degrees per pixel:
/// 1.5 gives 0.15 degrees per pixel, 0.9 for pitch keeps the yaw/pitch ratio.
/// The look pad gives the pixels the finger moved, each turning a sixtieth of a
/// second of the rotation speed: a drag across the screen's height turns about 150
/// degrees, whatever the screen's resolution or frame rate.
void tuneLook(CameraScript& look, ControllerType scheme) {
    if (scheme == ControllerType::Mobile) {
        const float perPixel = 150.0f / static_cast<float>(std::max(engine::Screen::height(), 1));
        look.horizontalRotationSpeed = perPixel * 60.0f;
        look.verticalRotationSpeed = perPixel * 60.0f * 0.6f;
    } else {
        look.horizontalRotationSpeed = 1.5f;
        look.verticalRotationSpeed = 0.9f;
    }
}

} // namespace

PlayerRig buildPlayer(engine::Scene& scene, const TownAnchors& town, const GameSettings& settings) {
    PlayerRig out;
    engine::GameObject& body = scene.createObject("Player");
    body.setTag("Player");
    out.player = &body;
    engine::Vec3 spawn = kDefaultSpawn;
    float yaw = 0;
    if (town.playerSpawn) {
        spawn = town.playerSpawn->transform().position();
        yaw = town.playerSpawn->transform().eulerAngles().y;
    }
    body.transform().setPositionAndRotation(spawn, engine::Quat::euler(0, yaw, 0));

    const engine::Vec3 centre{0, kBodyHeight * 0.5f, 0};
    auto& controller =
        body.addComponent<engine::CharacterController>(kBodyRadius, kBodyHeight, centre);
    controller.setStepOffset(kStepOffset);
    controller.setSlopeLimit(kSlopeLimit);
    auto& capsule = body.addComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight, 1, centre);

    auto& steps = body.addComponent<engine::AudioSource>();
    steps.setClip(gameSounds().footstep);
    steps.setLoop(false);
    steps.setVolume(0.35f);

    // The camera at eye height, with the hands in front of it.
    engine::GameObject& cam = scene.createObject("Main Camera", &body.transform());
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, kEyeHeight, 0});
    out.camera = &cam;
    auto& lens = cam.addComponent<engine::Camera>();
    lens.fieldOfView = 60.0f;
    lens.nearClipPlane = 0.05f; // the hands are half a metre from the eye
    const HandsRig hands = buildHands(scene, cam.transform());
    out.handsRig = hands.rig;
    tuneLook(cam.addComponent<CameraScript>(), settings.controllerType);

    auto& move = body.addComponent<FirstPersonController>();
    move.Camera = &cam;
    move.animation_Hand = hands.rig->getComponent<engine::Animation>();
    move.audioSourceWalk = &steps;

    auto& hero = body.addComponent<HeroPlayerScript>();
    body.addComponent<TargetHighlight>();
    hero.firstPersonController = &move;
    hero.characterController = &controller;
    hero.CapsuleCollider = &capsule;
    // Holograms, shelf slots and the register's standing volume sit on "Ignore Raycast":
    // the crosshair looks through them to what they belong to.
    hero.LayersToCheck = engine::LayerMask::all().without(engine::Layers::IgnoreRaycast);

    body.addComponent<BasicRigidBodyPush>().canPush = true;
    return out;
}

} // namespace Vellmora::content
