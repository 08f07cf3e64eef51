// Stand-ins for the store's scene part while its pieces wait: the decoration and poster
// templates wait for their models, the catalogue waits for the templates, and placing
// waits for the placement Part. Each stand-in says once that it is not built yet.
#include "content/store/store_parts.h"
#include "engine/core/scene.h"
#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"

namespace Vellmora::content {

namespace {

/// The manager itself, with what the scene already has for it: the store's interior
/// and the inventory panel's containers. The catalogue's templates come with the models.
void buildInventoryManager(engine::Scene& s, const TownAnchors& town) {
    InventoryManager& inv = s.createObject("InventoryManager").addComponent<InventoryManager>();
    inv.shop = town.storeInterior;
    for (engine::GameObject* g : s.allObjects()) {
        const std::string& n = g->name();
        if (n == "Container_Decoration") inv.Container_Decoration = g;
        if (n == "Container_Poster") inv.Container_Poster = g;
        if (n == "Container_Sellables") inv.Container_Sellables = g;
        if (n == "Panel_LocatingInfo") inv.Panel_LocatingInfo = g;
    }
}

} // namespace
std::vector<engine::GameObject*> buildDecorationTemplates(engine::Scene&) {
    return {};
} // unbuilt
std::vector<engine::GameObject*> buildPosterTemplates(engine::Scene&) {
    return {};
} // unbuilt
void addPlacement(engine::GameObject&, engine::Vec3, engine::Vec3) {
    Unbuilt::Reached("addPlacement");
} // unbuilt
void buildStore(engine::Scene& s, const TownAnchors& town, const PlayerRig&, HudRefs&) {
    Unbuilt::Reached("buildStore");
    buildInventoryManager(s, town);
} // unbuilt
} // namespace Vellmora::content
