#pragma once
// The stock model: product slots and their holders (a shelf, an order box), the
// products themselves, the slot-finder volume in front of the player, posters and
// shelf levels with their price tags.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "game/engine_types.h"

namespace Vellmora {

class OrderBox;
class FloorScript;
class PlacablePoint;
class SellableObject;

/// The slots of a shelf or an order box, in a fixed order: a slot's place in
/// `PlacablePoints` is its `ID`. Each slot's mark ("emptied" or "filled") is saved under
/// the holder's catalogue name and record index.
class ArrayableArea : public engine::Component {
public:
    std::vector<engine::Ref<PlacablePoint>> PlacablePoints;
    engine::Ref<Vellmora::OrderBox> OrderBox; ///< the box this belongs to; none for a shelf

    void onAwake() override;
    void onStart() override;

    /// Puts `equipment` into slot `i`: the slot's mark, a new placement record for the
    /// product at the slot, the product offered to customers. The slot's own fields are
    /// the caller's.
    void AddItem(int i, SellableObject& equipment);
    /// Empties slot `i` and marks it emptied; a box shows how many products it has left.
    /// `saveNow` false leaves the mark for the caller's next save (a product moved to a
    /// shelf, whose save commits both ends of the move).
    void RemoveItem(int i, bool saveNow = true);
    /// Every product still in a slot collapses (a fitting going back into storage).
    void DestroyAllProducts();
    /// Slots holding a product (whose `isAvailable` is false).
    int OccupiedSlots() const;

private:
    engine::Routine ApplySlotMarks();
    PlacablePoint* slot(int i) const;
};

/// One place where a product stands. Slots of shelves carry a trigger collider tagged
/// "Point", which the slot finder meets.
class PlacablePoint : public engine::Component {
public:
    bool isAvailable = true;
    engine::Ref<engine::GameObject> objectToGrab;
    int ID = 0;
    engine::Ref<engine::GameObject> MainContainer; ///< the fitting; customers walk to it
    engine::Ref<FloorScript> Floor;                ///< the shelf level whose tags describe it

    void onStart() override;
    /// The product standing in the slot, if any.
    SellableObject* Product() const;
};

/// One product. On a shelf it is available to customers and knows its slot; in an order
/// box or a customer's basket it is not available.
class SellableObject : public engine::Component {
public:
    bool isAvailable = true;
    std::string Name;
    int BuyingPrice = 0;
    int SellingPrice = 0;
    engine::SpritePtr sprite;
    engine::Ref<PlacablePoint> putPoint;
    int sellableObjectIndex = 0;

    void onStart() override;
    /// The player's saved price for this kind, or the product's own; kept in
    /// `SellingPrice`.
    int GetSellingPrice();
    /// Falls, loses its placement record and disappears 4 seconds later.
    void CollapseAndDestroy();

private:
    engine::Routine OrphanCheck();
};

/// The selling price of a kind: the player's saved price when there is a usable one,
/// otherwise `ownPrice`. Reads the store, changes nothing.
int CurrentSellingPrice(std::string_view productName, int ownPrice);

class Poster : public engine::Component {
public:
    float CustomerAttractionPoint = 0.5f;
};

/// The slot finder: the volume in front of the player whose slots a carried order box
/// can stock, in the order they came into it.
class TriggerScript : public engine::Component {
public:
    static inline engine::Ref<TriggerScript> Instance;
    std::vector<engine::Ref<PlacablePoint>> placablePoints;

    void onAwake() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void dropDestroyed();
};

/// One level of a shelf: it keeps one product kind, and its price tags show that kind's
/// price from the first product put there until the last one is taken.
class FloorScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Panel_Price;
    std::string ProductNameOntheFloor;
    std::vector<engine::Ref<engine::TextMesh>> Text_Price;

    void SetPriceDetails(SellableObject& product);
    void UpdatePriceDetails();
    void CheckPriceOnTag();
    void Show_Panel_Price();

private:
    void showPrice(int price);
};

/// The judgement the price panel shows for price P of a product bought at B:
/// "Cheap!" up to B, "Average! Good" below B times the factor, "Expensive!" from there.
std::string PriceJudgement(int price, int buyingPrice, int expensiveTimes);

} // namespace Vellmora
