// Stand-in for the store's scene part while its pieces wait: the catalogue's templates
// are built (content/store/), but wiring them into the inventory manager, its panel and
// the placement buttons waits for the buying and placing code. It says once that it is
// not built yet.
#include "content/store/store_parts.h"
#include "engine/core/scene.h"
#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"

namespace Vellmora::content {

namespace {

/// The manager itself, with what the scene already has for it: the store's interior
/// and the inventory panel's containers.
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

void buildStore(engine::Scene& s, const TownAnchors& town, const PlayerRig&, HudRefs&) {
    Unbuilt::Reached("buildStore");
    buildInventoryManager(s, town);
} // unbuilt

} // namespace Vellmora::content
