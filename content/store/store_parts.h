#pragma once
// The store's templates and managers: the catalogue of fittings, posters and
// product boxes the seller offers, the products, and the townspeople who shop.
#include <string>
#include <vector>

#include "content/scene_parts.h"
#include "content/store/product_look.h"
#include "engine/math/vec.h"
#include "game/store/equipment.h"

namespace Vellmora::content {

/// One kind of product the store can sell.
struct ProductKind {
    std::string name;     ///< unique; stem of its saved keys (letters and spaces only)
    int buyingPrice = 0;  ///< what the store pays per unit
    int sellingPrice = 0; ///< the template's own price (before the player sets one)
    int perBox = 12;      ///< units in an order box
    int boxPrice = 0;     ///< price of the box at the seller
    int experience = 0;   ///< experience needed to buy the box
    ProductLook look;
};
/// The product kinds of the game, in catalogue order.
const std::vector<ProductKind>& productKinds();
/// The catalogue name of a kind's order box ("Milk Box").
std::string orderBoxName(const ProductKind& kind);

/// Product templates, one per kind and in the order of productKinds()
/// (SellableObject, tagged "Sellable").
std::vector<engine::GameObject*> buildProductTemplates(engine::Scene& scene);
/// An order-box template for one product kind (catalogue type Sellable), with one
/// slot per unit and `productTemplate` as its contents.
engine::GameObject& buildOrderBoxTemplate(engine::Scene& scene, const ProductKind& kind,
                                          engine::GameObject& productTemplate);

/// A shelf: levels of slots, each level with its price tags along its front edge.
struct ShelfDesign {
    std::string name;
    int price = 0;
    int experience = 0;
    int levels = 3;
    int slotsPerLevel = 4;
    int tagsPerLevel = 1;
    engine::Color frame;  ///< sides, back and top
    engine::Color boards; ///< the levels
    engine::Color rails;  ///< the price rail along each level's front
};
/// The shelves of the catalogue, smallest first.
const std::vector<ShelfDesign>& shelfDesigns();
/// A shelf template (catalogue type Decoration).
engine::GameObject& buildShelfTemplate(engine::Scene& scene, const ShelfDesign& design);
/// The cash register template (catalogue type Decoration).
engine::GameObject& buildRegisterTemplate(engine::Scene& scene);
/// Decorations that hold nothing (plants, a bench, a rack, a fridge) and posters.
std::vector<engine::GameObject*> buildDecorationTemplates(engine::Scene& scene);
std::vector<engine::GameObject*> buildPosterTemplates(engine::Scene& scene);

/// Every catalogue template in display order (fittings, posters, product boxes) and
/// the product templates they deliver.
struct Catalogue {
    std::vector<engine::GameObject*> equipments;
    std::vector<engine::GameObject*> products;
};
Catalogue buildCatalogue(engine::Scene& scene);

/// Gives a fitting template what placing it needs: the hologram's trigger volume (a
/// box of `size` centred at `center`, kept clear of the floor), its placement body and
/// the ObjectPlacing component.
void addPlacement(engine::GameObject& root, engine::Vec3 center, engine::Vec3 size);

/// The template of one inventory-panel entry (EquipmentScript with its picture, name,
/// price or count, and experience badge; the whole row is its button).
engine::GameObject& buildEquipmentEntryTemplate(engine::Scene& scene);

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
