#include "content/audio/game_sounds.h"
#include "content/scene_parts.h"
#include "content/store/store_parts.h"
#include "content/ui/palette.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/input/key_code.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/sound/audio_manager.h"

namespace Vellmora::content {

namespace {

void buildAudioManager(engine::Scene& scene) {
    engine::GameObject& go = scene.createObject("AudioManager");
    engine::AudioSource& src = go.addComponent<engine::AudioSource>();
    // Work loops play a clip once per call while the source is idle: no looping,
    // or a finished job would keep the sound (and the busy source) going.
    src.setLoop(false);
    loadSounds(go.addComponent<AudioManager>());
}

void buildGameManager(engine::Scene& scene, const GameSettings& settings, const TownAnchors& town,
                      const PlayerRig& player, const StaffRefs& staff,
                      const std::vector<engine::GameObject*>& dirt) {
    engine::GameObject& go = scene.createObject("GameManager");
    AdvancedGameManager& gm = go.addComponent<AdvancedGameManager>();
    gm.controllerType = settings.controllerType;
    gm.CameraMain = player.camera;
    gm.incomingOrderBoxPoint = town.deliveryPoint;
    gm.InteractingKey = engine::KeyCode::E;
    gm.GrabbingKey = engine::KeyCode::F;
    gm.SelectionKey = engine::KeyCode::Tab;
    gm.postersAmountCanEffectNPCShoppingPercentageRate = true;
    for (engine::GameObject* d : dirt)
        gm.DustTemplates.emplace_back(d);
    gm.Cashier = staff.cashier;
    gm.Cleaner = staff.cleaner;
    // The one owner of suspended play: every panel asks it.
    go.addComponent<PlaySuspension>();
}

} // namespace

void buildGameplayScene(engine::Scene& scene, const GameSettings& settings) {
    engine::ui::setPalette(engine::Engine::current(), palette::widgetPalette());
    const TownAnchors town = buildTown(scene);
    // The player's components are created before the game manager's: the manager
    // reads the player's health when it is created.
    const PlayerRig player = buildPlayer(scene, town, settings);
    HudRefs hud = buildHud(scene, settings);
    buildTouchControls(scene, hud);
    buildToolPanel(scene, hud);
    buildSpeechPanel(scene, hud);
    buildShopNamePanel(scene, hud);
    buildPricePanel(scene, hud);
    const std::vector<engine::GameObject*> dirt = buildWorldProps(scene, town);
    buildEnvironment(scene, town, hud);
    buildShop(scene, town);
    buildSeller(scene, town);
    const StaffRefs staff = buildStaff(scene, town);
    buildCustomers(scene, town);
    buildWeather(scene, town);
    buildMapAndPointer(scene, player, hud);
    buildAudioManager(scene);
    buildStore(scene, town, player, hud);
    buildAds(scene, hud);
    buildGameManager(scene, settings, town, player, staff, dirt);
}

void registerScenes(engine::SceneManager& scenes, const GameSettings& settings) {
    scenes.registerScene(kMainMenuScene, [](engine::Scene& s) { buildMainMenuScene(s); });
    scenes.registerScene(kGameplayScene,
                         [settings](engine::Scene& s) { buildGameplayScene(s, settings); });
}

} // namespace Vellmora::content
