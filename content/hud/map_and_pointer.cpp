// The map camera follows the player and the map labels the places a shopkeeper needs;
// the objective arrow on the player's camera points the way to the next of them.
#include <string>
#include <string_view>

#include "content/scene_parts.h"
#include "content/store/store_parts.h"
#include "content/ui/icons.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/game_canvas.h"
#include "game/ui/map_and_pointer.h"
#include "game/ui/map_places.h"
#include "game/ui/objective_guide.h"
#include "game/world/shop_script.h"

namespace Vellmora::content {

using namespace engine::ui;

namespace {

/// A place's pin (a ring in its colour) and its name on a dark pill.
MapPlaces::Place placeMarks(engine::Transform& pins, engine::Transform& names,
                            const std::string& name, const std::string& text,
                            engine::Color colour) {
    // The corner radius of 11 is half the 22-unit side, so the square image comes out round, and
    // the 4-unit border in the panel colour sets it off from the map. Touches pass through both
    // the pin and the pill.
    Image& pin = createImage(pins, "MapPin_" + name, {22, 22}, colour);
    ui::place(pin, {0.5f, 0.5f}, {0, 0}, {22, 22});
    pin.cornerRadius = 11;
    pin.borderWidth = 4;
    pin.borderColor = palette::kPanel;
    pin.raycastTarget = false;

    Image& pill = createImage(names, "MapLabel_" + name, {100, 38}, palette::kPanel);
    pill.cornerRadius = 19;
    pill.raycastTarget = false;
    Text& t =
        createText(pill.transform(), "Text", text, style::kFontSmall, TextAnchor::MiddleCenter);
    t.bold = true;
    t.wrap = false;
    t.color = colour;
    // Measured after bold and wrap are set, so the width is that of the text as it will be drawn,
    // on one line. The extra 28 leaves 14 units at either end: a name 80 wide gets a pill 108
    // wide.
    const float width = t.preferredSize().x + 28;
    ui::place(pill, {0.5f, 0.5f}, {0, 0}, {width, 38});
    t.rectTransform()->stretch();
    // The target is left null here; buildMapLabels fills it in before it stores the place.
    return {nullptr, *pin.rectTransform(), *pill.rectTransform(), false};
}

/// The widget of this name under `root`, inactive ones included.
RectTransform* findRect(engine::GameObject& root, std::string_view name) {
    // The first match wins and a missing name gives null, so the names looked up must be unique
    // under the root.
    for (RectTransform* r : root.getComponentsInChildren<RectTransform>(true))
        if (r->gameObject().name() == name) return r;
    return nullptr;
}

// The panel, its camera object, MapImage and MapLabels are all required, and they are checked
// before MapPlaces is added, so an early return leaves no half-filled component on the panel.
// MapNorth is optional: its lookup result is stored even when null.
void buildMapLabels(GameCanvas& hud, const TownAnchors& town) {
    engine::GameObject* panel = hud.MapPanel.get();
    engine::GameObject* camObject = hud.MapPanelCamera.get();
    if (!panel || !camObject) return;
    RectTransform* picture = findRect(*panel, "MapImage");
    RectTransform* layer = findRect(*panel, "MapLabels");
    if (!picture || !layer) return;
    MapPlaces& places = panel->addComponent<MapPlaces>();
    places.mapCamera = camObject->getComponent<engine::Camera>();
    places.picture = picture;
    places.north = findRect(*panel, "MapNorth");

    struct Entry {
        engine::GameObject* target;
        const char* name;
        const char* text;
        engine::Color dot;
    };
    const Entry entries[] = {
        {town.storeRoot, "Store", "Store", palette::kAccent},
        {town.sellerSpot, "Seller", "Seller", engine::Color::rgb8(120, 214, 150)},
        {town.deliveryPoint, "Delivery", "Deliveries", engine::Color::rgb8(130, 180, 250)},
        {town.bedSpot, "Home", "Home", engine::Color::rgb8(250, 150, 150)},
    };
    // Every name above every pin.
    RectTransform& pins = createRect(layer->transform(), "Pins");
    pins.stretch();
    // Created after Pins because siblings draw in creation order. With each pin and name made
    // together in one layer, a later place's pin could cover an earlier place's name.
    RectTransform& names = createRect(layer->transform(), "Names");
    names.stretch();
    for (const Entry& e : entries) {
        // A town without one of these anchors simply gets no pin or label for it.
        if (!e.target) continue;
        MapPlaces::Place place =
            placeMarks(pins.transform(), names.transform(), e.name, e.text, e.dot);
        place.target = e.target;
        places.places.push_back(place);
    }
}

void buildPointer(engine::Scene& scene, const TownAnchors& town, const PlayerRig& player) {
    if (!player.camera) return;
    TargetPointer& pointer = player.camera->addComponent<TargetPointer>();
    pointer.arrow = icons::pointerArrow()->texture;
    pointer.size = 44;
    // Hover just above the place rather than far over it: the town is small.
    pointer.distanceAbove = 0.6f;

    // The guide gets an object of its own and exists even without a store; its shop and rent
    // target then keep their defaults.
    ObjectiveGuide& guide = scene.createObject("ObjectiveGuide").addComponent<ObjectiveGuide>();
    if (town.storeRoot)
        if (ShopScript* shop = town.storeRoot->getComponent<ShopScript>()) {
            // The arrow for the rent goes to the shop's keys when it has them, otherwise to the
            // store root.
            guide.shop = shop;
            guide.rentTarget = shop->keys.get() ? shop->keys.get() : town.storeRoot;
        }
    guide.sellerTarget = town.sellerSpot;
}

} // namespace

void buildMapAndPointer(engine::Scene& scene, const TownAnchors& town, const PlayerRig& player,
                        HudRefs& hud) {
    GameCanvas* canvas = hud.hud ? hud.hud->getComponent<GameCanvas>() : nullptr;
    if (canvas) {
        if (engine::GameObject* cam = canvas->MapPanelCamera.get())
            if (Minimap* minimap = cam->getComponent<Minimap>()) minimap->player = player.player;
        buildMapLabels(*canvas, town);
    }
    // Outside the canvas check: the pointer needs only the player's camera, so it is built even
    // when there is no HUD.
    buildPointer(scene, town, player);
}

} // namespace Vellmora::content
