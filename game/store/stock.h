#pragma once
// The stock model: product slots and their holders (a shelf, an order box), the
// products themselves, the slot-finder volume in front of the player, posters and
// shelf levels with their price tags.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "game/engine_types.h"

namespace Vellmora {

class OrderBox;
class FloorScript;
class PlacablePoint;
class SellableObject;

class ArrayableArea : public engine::Component {
public:
    std::vector<engine::Ref<PlacablePoint>> PlacablePoints;
    engine::Ref<Vellmora::OrderBox> OrderBox; ///< the box this belongs to; none for a shelf

    void onAwake() override;
    void onStart() override;

    void AddItem(int i, SellableObject& equipment);
    void RemoveItem(int i);
    void DestroyAllProducts();

private:
    engine::Routine ApplySlotMarks();
};

class PlacablePoint : public engine::Component {
public:
    bool isAvailable = true;
    engine::Ref<engine::GameObject> objectToGrab;
    int ID = 0;
    engine::Ref<engine::GameObject> MainContainer;
    engine::Ref<FloorScript> Floor;

    void onStart() override;
};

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
    int GetSellingPrice();
    void CollapseAndDestroy();

private:
    engine::Routine OrphanCheck();
};

class Poster : public engine::Component {
public:
    float CustomerAttractionPoint = 0.5f;
};

class TriggerScript : public engine::Component {
public:
    static inline engine::Ref<TriggerScript> Instance;
    std::vector<engine::Ref<PlacablePoint>> placablePoints;

    void onAwake() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

class FloorScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Panel_Price;
    std::string ProductNameOntheFloor;
    std::vector<engine::Ref<engine::TextMesh>> Text_Price;

    void SetPriceDetails(SellableObject& product);
    void UpdatePriceDetails();
    void CheckPriceOnTag();
    void Show_Panel_Price();
};

/// The judgement the price panel shows for price P of a product bought at B.
std::string PriceJudgement(int price, int buyingPrice, int expensiveTimes);

} // namespace Vellmora
