#pragma once
// The parts the gameplay and menu scenes are built from. Each builder creates its
// objects in the scene being loaded and returns references the others need; the
// scene composition (gameplay_scene.cpp) wires them together, in an order that
// keeps the player's components created before the game manager's.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "game/core/game_enums.h"

namespace engine {
class Light;
class Material;
class SceneManager;
} // namespace engine

namespace Vellmora::content {

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGameplayScene = "Town";

/// Scene-wide settings a run starts with (the control scheme is the game manager's).
struct GameSettings {
    ControllerType controllerType = ControllerType::PC;
};

/// Places in the town that other parts hang their objects on.
struct TownAnchors {
    engine::GameObject* storeRoot = nullptr;     ///< the rentable premises (the shop's object)
    engine::GameObject* storeInterior = nullptr; ///< trigger volume tagged "Shop"; fittings go under it
    engine::GameObject* storeDoorway = nullptr;  ///< hinge of the store's door, facing the street
    engine::GameObject* storeSignAnchor = nullptr; ///< above the entrance, facing the street
    engine::GameObject* storeLightAnchor = nullptr;
    engine::GameObject* storeKeysAnchor = nullptr; ///< where the for-rent keys hang
    engine::GameObject* playerSpawn = nullptr;   ///< where the player wakes up
    engine::GameObject* bedSpot = nullptr;       ///< in the player's house
    engine::GameObject* sellerSpot = nullptr;    ///< where the seller stands
    engine::GameObject* deliveryPoint = nullptr; ///< bought boxes appear above it
    /// Doorways of houses (hinge placement, facing out), with a point just outside each.
    std::vector<engine::GameObject*> houseDoorways;
    std::vector<engine::GameObject*> houseDoorTargets;
    std::vector<engine::GameObject*> spawnPoints;
    std::vector<engine::GameObject*> targetPoints;
    std::vector<engine::GameObject*> binSpots;
    std::vector<engine::GameObject*> propSpots; ///< free spots for boxes, bags, papers
    std::vector<engine::Light*> streetLamps;
    engine::Light* sun = nullptr;
    std::shared_ptr<engine::Material> skyMaterial;
};

/// Ground, streets, the square, buildings, the store shell, lamps, trees, benches.
TownAnchors buildTown(engine::Scene& scene);

/// The player: body, camera (tagged "MainCamera"), hands rig and its components.
struct PlayerRig {
    engine::GameObject* player = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* handsRig = nullptr;
};
PlayerRig buildPlayer(engine::Scene& scene, const TownAnchors& town, const GameSettings& settings);

/// The HUD canvas with its panels; other parts add their panels to it.
struct HudRefs {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* hud = nullptr; ///< the object carrying GameCanvas
    engine::GameObject* panelGameUI = nullptr;
};
HudRefs buildHud(engine::Scene& scene, const GameSettings& settings);

/// Touch controls (joystick, look pad, buttons) on the HUD.
void buildTouchControls(engine::Scene& scene, HudRefs& hud);
/// Tool panel with hire and dismiss buttons.
void buildToolPanel(engine::Scene& scene, HudRefs& hud);
/// Speech panel at the bottom of the screen.
void buildSpeechPanel(engine::Scene& scene, HudRefs& hud);
/// Shop-name panel with its input and the colour buttons.
void buildShopNamePanel(engine::Scene& scene, HudRefs& hud);

/// Doors, bins, loose boxes, money bags, old papers, repair jobs, the bed; the dirt
/// templates. Returns the dirt templates for the game manager.
std::vector<engine::GameObject*> buildWorldProps(engine::Scene& scene, const TownAnchors& town);
/// The clock, sun and sky, with the town's lamps.
void buildEnvironment(engine::Scene& scene, const TownAnchors& town, HudRefs& hud);
/// The shop's rental and identity: sign, keys, light, sign camera, hanging sign.
void buildShop(engine::Scene& scene, const TownAnchors& town);
/// The seller character.
void buildSeller(engine::Scene& scene, const TownAnchors& town);
/// The cashier and the cleaner characters, inactive until hired.
struct StaffRefs {
    engine::GameObject* cashier = nullptr;
    engine::GameObject* cleaner = nullptr;
};
StaffRefs buildStaff(engine::Scene& scene, const TownAnchors& town);

/// The advertising manager (banner, idle interstitial, rewarded ads) and the question
/// about personalised ads; kept across scene loads, so the first scene's one stays.
void buildAds(engine::Scene& scene);

/// The main menu scene.
void buildMainMenuScene(engine::Scene& scene);
/// The gameplay scene.
void buildGameplayScene(engine::Scene& scene, const GameSettings& settings);

/// Registers both scenes (the main menu first, as build index 0).
void registerScenes(engine::SceneManager& scenes, const GameSettings& settings);

} // namespace Vellmora::content
