#include "shop_world.h"

#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "engine/core/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/core/advanced_game_manager.h"
#include "game/environment/day_night_manager.h"
#include "game/people/speech.h"
#include "game/player/camera_script.h"
#include "game/player/hero_player_script.h"
#include "game/ui/game_canvas.h"
#include "game/ui/mechanic_selection_manager.h"
#include "game/world/shop_script.h"

namespace testing_support {

using engine::Vec3;
using namespace Vellmora;

namespace {

// Place and yaw are local to the parent. The store stands unrotated at (12, 0, 7.5), so the
// doorway's offset of (-1.5, 0, 0) puts it at (10.5, 0, 7.5) in the world.
engine::GameObject& point(engine::Scene& scene, const char* name, engine::GameObject& parent,
                          Vec3 at, float yaw) {
    engine::GameObject& g = scene.createObject(name, &parent.transform());
    g.transform().setLocalPosition(at);
    g.transform().setLocalEulerAngles({0, yaw, 0});
    return g;
}

} // namespace

ShopWorld buildShopWorld(engine::Scene& scene, const ShopWorldOptions& options) {
    ShopWorld w;

    // The store: 12 x 12 m, its front on the street side (-z), the door left of centre.
    engine::GameObject& store = scene.createObject("Store");
    store.transform().setPosition({12, 0, 7.5f});
    // The street lies towards -z, so a half turn points an anchor's +z at it, while 0 leaves +z
    // pointing into the store. The interior volume doesn't take part and keeps yaw 0.
    const float yaw = options.anchorsFaceStreet ? 180.0f : 0.0f;
    w.town.storeRoot = &store;
    w.town.storeInterior = &point(scene, "StoreInterior", store, {0, 2.1f, 6}, 0);
    w.town.storeInterior->setTag("Shop");
    w.town.storeSignAnchor = &point(scene, "SignAnchor", store, {0, 3.6f, -0.05f}, yaw);
    w.town.storeKeysAnchor = &point(scene, "KeysAnchor", store, {2, 1.5f, -0.05f}, yaw);
    w.town.storeLightAnchor = &point(scene, "LightAnchor", store, {0, 3.9f, -0.8f}, yaw);
    w.town.storeDoorway = &point(scene, "StoreDoorway", store, {-1.5f, 0, 0}, yaw);
    if (options.door) {
        engine::GameObject& door = scene.createObject("StoreDoor");
        // The door is a root object that takes over only the doorway's world position, so it keeps
        // the same rotation whichever way the anchors face.
        door.transform().setPosition(w.town.storeDoorway->transform().position());
        engine::GameObject& leaf = scene.createObject("Leaf", &door.transform());
        engine::GameObject& panel = scene.createObject("Panel", &leaf.transform());
        // The offset is half the panel's width and height (0.5 of 1.0, 1.05 of 2.1). With a unit
        // box centred on its origin, the panel's side edge and foot then lie at the leaf's origin,
        // so turning the leaf swings it about that edge.
        panel.transform().setLocalPosition({0.5f, 1.05f, 0});
        panel.transform().setLocalScale({1.0f, 2.1f, 0.06f});
        panel.addComponent<engine::MeshRenderer>(engine::Mesh::box(),
                                                 std::make_shared<engine::Material>());
    }
    engine::GameObject& across = scene.createObject("Wholesale");
    w.town.sellerSpot = &point(scene, "SellerSpot", across, {12, 0, -9}, 0);

    // Managers: published by hand, the manager and the clock switched off.
    engine::GameObject& gmObject = scene.createObject("GameManager");
    w.gm = &gmObject.addComponent<AdvancedGameManager>();
    w.gm->setEnabled(false);
    w.gm->controllerType = options.scheme;
    // The instance pointers are static and outlast a scene, so each build has to set them again;
    // otherwise they would still name the previous world's objects.
    AdvancedGameManager::Instance = w.gm;

    engine::GameObject& clockObject = scene.createObject("Clock");
    w.clock = &clockObject.addComponent<DayNightManager>();
    w.clock->setEnabled(false);
    DayNightManager::Instance = w.clock;

    w.player = &scene.createObject("Player");
    w.player->setTag("Player");
    // In the street, 4.5 m in front of the store front at z = 7.5.
    w.player->transform().setPosition({12, 0, 3});
    w.hero = &w.player->addComponent<HeroPlayerScript>();
    HeroPlayerScript::Instance = w.hero;
    engine::GameObject& eye = scene.createObject("PlayerCamera", &w.player->transform());
    w.look = &eye.addComponent<CameraScript>();
    CameraScript::Instance = w.look;

    // The HUD's panels; the banner and the inventory panel as the HUD would have them.
    content::buildToolPanel(scene, w.hudRefs);
    content::buildSpeechPanel(scene, w.hudRefs);
    content::buildShopNamePanel(scene, w.hudRefs);
    w.hud = content::hudComponent(w.hudRefs);
    GameCanvas::Instance = w.hud;
    // The canvas reference is filled in by the HUD calls above, so the two hand-made panels can
    // only be added after them.
    engine::Transform& canvas = w.hudRefs.canvas->transform();
    engine::ui::Image& banner = engine::ui::createPanel(canvas, "Panel_WarningPanel", {800, 80});
    w.bannerText = &engine::ui::createText(banner.transform(), "Text", "");
    w.banner = &banner.gameObject();
    w.banner->setActive(false);
    w.hud->Panel_WarningPanel = w.banner;
    w.inventoryPanel =
        &engine::ui::createPanel(canvas, "Panel_Inventory", {1200, 800}).gameObject();
    w.inventoryPanel->setActive(false);
    w.hud->Panel_Inventory = w.inventoryPanel;

    w.tools = w.hudRefs.canvas->getComponentInChildren<MechanicSelectionManager>();
    MechanicSelectionManager::Instance = w.tools;
    w.speech = w.hudRefs.canvas->getComponentInChildren<SpeechManager>();
    SpeechManager::instance = w.speech;

    content::buildShop(scene, w.town);
    content::buildSeller(scene, w.town);
    w.staff = content::buildStaff(scene, w.town);
    w.gm->Cashier = w.staff.cashier;
    w.gm->Cleaner = w.staff.cleaner;
    // The store was created bare, so its shop component can be found only once buildShop has run.
    w.shop = store.getComponent<ShopScript>();
    w.hangingSign = scene.findObjectOfType<HangingSignScript>(true);
    w.seller = scene.findObjectOfType<SellerScript>(true);
    return w;
}

// Writes both copies, the saved one and the manager's own. Setting just one would let code that
// reads the preferences and code that reads playerValues see different amounts.
void ShopWorld::setPlayer(int money, int experience) {
    engine::Prefs::setInt("Money", money);
    engine::Prefs::setInt("Experience", experience);
    gm->playerValues.Money = money;
    gm->playerValues.Experience = experience;
}

// If the call does nothing, the text never becomes "probe" and the result is false. Either way the
// text is cleared and the banner hidden, so a notice that was showing before the call is lost.
bool ShopWorld::noticesBuilt() {
    hud->Show_Warning_Not("probe", true);
    const bool built = bannerText->text == "probe";
    bannerText->text.clear();
    banner->setActive(false);
    return built;
}

std::string ShopWorld::notice() const {
    // Checks the whole parent chain, so a banner under a hidden canvas counts as hidden too.
    return banner->activeInHierarchy() ? bannerText->text : std::string();
}

// Removes the key, asks for a gain of 0 and sees whether the key has come back.
bool ShopWorld::economyBuilt() {
    // A built Get writes the key even for a gain of 0.
    const bool had = engine::Prefs::hasKey("Experience");
    // The default of 1 is never written back, because the value is restored only when the key
    // existed.
    const int value = engine::Prefs::getInt("Experience", 1);
    engine::Prefs::deleteKey("Experience");
    gm->Get(CollactableType::Experience, 0);
    const bool built = engine::Prefs::hasKey("Experience");
    // Puts the key back as it was: a saved 7 is written again as 7, and a missing key is deleted
    // again, so a fresh save still looks fresh.
    if (had)
        engine::Prefs::setInt("Experience", value);
    else
        engine::Prefs::deleteKey("Experience");
    return built;
}

} // namespace testing_support
