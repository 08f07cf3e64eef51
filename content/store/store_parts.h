#pragma once
// The store's templates and managers: the catalogue of fittings, posters and
// product boxes the seller offers, the products, and the townspeople who shop.
#include <string>
#include <vector>

#include "content/scene_parts.h"
#include "engine/math/vec.h"
#include "game/store/equipment.h"

namespace Vellmora::content {

/// One kind of product the store can sell.
struct ProductKind {
    std::string name;     ///< unique; stem of its saved keys
    int buyingPrice = 0;  ///< what the store pays per unit
    int sellingPrice = 0; ///< the template's own price (before the player sets one)
    engine::Color color;
    engine::Vec3 size{0.2f, 0.25f, 0.2f}; ///< one unit, in metres
    int perBox = 12;      ///< units in an order box
    int boxPrice = 0;     ///< price of the box at the seller
    int experience = 0;   ///< experience needed to buy the box
};
/// The product kinds of the game, in catalogue order.
const std::vector<ProductKind>& productKinds();

/// Product templates, one per kind (SellableObject, tagged "Sellable").
std::vector<engine::GameObject*> buildProductTemplates(engine::Scene& scene);
/// An order-box template for one product kind (catalogue type Sellable).
engine::GameObject& buildOrderBoxTemplate(engine::Scene& scene, const ProductKind& kind,
                                          engine::GameObject& productTemplate);
/// A shelf template with slots on its levels and price tags (catalogue type Decoration).
engine::GameObject& buildShelfTemplate(engine::Scene& scene, std::string name, int price,
                                       int experience);
/// The cash register template (catalogue type Decoration).
engine::GameObject& buildRegisterTemplate(engine::Scene& scene);
/// Decorations that hold nothing (plants, benches, lamps) and posters.
std::vector<engine::GameObject*> buildDecorationTemplates(engine::Scene& scene);
std::vector<engine::GameObject*> buildPosterTemplates(engine::Scene& scene);

/// Gives a fitting template what placing it needs: the hologram's trigger volume (a
/// box of `size` centred at `center`, kept clear of the floor), its placement body and
/// the ObjectPlacing component.
void addPlacement(engine::GameObject& root, engine::Vec3 center, engine::Vec3 size);

/// The inventory manager with the catalogue in display order, the products, the
/// inventory panel's entry template and containers, and the slot finder in front of
/// the player.
void buildStore(engine::Scene& scene, const TownAnchors& town, const PlayerRig& player,
                HudRefs& hud);
/// The slot finder: a trigger volume in front of the player's camera whose contents
/// are the shelf slots within reach for stocking (TriggerScript).
void buildSlotFinder(engine::Scene& scene, const PlayerRig& player);
/// The price panel on the HUD.
void buildPricePanel(engine::Scene& scene, HudRefs& hud);

/// The townspeople, their schedule and the points they walk between.
void buildCustomers(engine::Scene& scene, const TownAnchors& town);

/// Rain over the town and the fountain's flowing water.
void buildWeather(engine::Scene& scene, const TownAnchors& town);
/// The map camera's follower and the objective pointer.
void buildMapAndPointer(engine::Scene& scene, const PlayerRig& player, HudRefs& hud);
/// The advertising manager (banner, idle interstitial, rewarded ads).
void buildAds(engine::Scene& scene, HudRefs& hud);

} // namespace Vellmora::content
