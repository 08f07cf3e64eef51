// The store's manager in the gameplay scene: the inventory manager with the catalogue in
// display order and the product kinds, the inventory panel's entry template and the
// containers of its tabs, the placement bar, and the sign over a hologram that says
// whether it fits.
#include "content/store/catalogue_pictures.h"
#include "content/store/store_parts.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/inventory_manager.h"
#include "game/store/placement_fit_view.h"

namespace Vellmora::content {

namespace {

template <class T> T* componentOn(engine::GameObject* g) {
    return g ? g->getComponent<T>() : nullptr;
}

void buildFitView(engine::Scene& s, engine::GameObject& manager, engine::GameObject* bar) {
    PlacementFitView& view = manager.addComponent<PlacementFitView>();
    view.Sprite_Fits = tickSign();
    view.Sprite_DoesNotFit = crossSign();
    engine::GameObject& marker = s.createObject("Placement Marker");
    auto& sign = marker.addComponent<engine::SpriteRenderer>(tickSign(), engine::Vec2{0.4f, 0.4f});
    // Seen over the hologram even where a shelf's top would hide it.
    sign.alwaysOnTop = true;
    marker.setActive(false);
    view.Marker = sign;
    if (!bar) return;
    for (engine::Transform* child : bar->transform().children()) {
        engine::GameObject& g = child->gameObject();
        if (g.name() == "Text_Fit") view.Text_Fit = componentOn<engine::ui::Text>(&g);
        if (g.name() == "Image_Fit") view.Image_Fit = componentOn<engine::ui::Image>(&g);
    }
}

} // namespace

void buildStore(engine::Scene& s, const TownAnchors& town, const PlayerRig&, HudRefs&) {
    engine::GameObject& go = s.createObject("InventoryManager");
    InventoryManager& inv = go.addComponent<InventoryManager>();
    inv.shop = town.storeInterior;
    // The aiming ray looks through holograms, shelf slots and standing volumes.
    inv.layermask = engine::LayerMask::all().without(engine::Layers::IgnoreRaycast);
    const Catalogue catalogue = buildCatalogue(s);
    for (engine::GameObject* e : catalogue.equipments)
        inv.Equipments.emplace_back(e);
    for (engine::GameObject* p : catalogue.products)
        inv.SellableObjects.emplace_back(p);
    inv.EquipmentUITemplate = buildEquipmentEntryTemplate(s);
    for (engine::GameObject* g : s.allObjects()) {
        const std::string& n = g->name();
        if (n == "Container_Decoration") inv.Container_Decoration = g;
        if (n == "Container_Poster") inv.Container_Poster = g;
        if (n == "Container_Sellables") inv.Container_Sellables = g;
        if (n == "Panel_LocatingInfo") inv.Panel_LocatingInfo = g;
    }
    buildFitView(s, go, inv.Panel_LocatingInfo.get());
}

} // namespace Vellmora::content
