#pragma once
// The cash register: customers put their products on the counter, the player scans
// them, the customer pays, the player enters the change on the keypad or with
// banknotes; correct change completes the sale.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/engine_types.h"
#include "game/world/item_handler.h"

namespace Vellmora {

class CivilianController;
class SellableObject;

class CashRegister : public engine::Component {
public:
    bool isBusy = false;
    std::vector<engine::Ref<engine::GameObject>> pointsToPutProducts;
    std::vector<engine::Ref<SellableObject>> productsofCustomer;
    engine::Ref<engine::GameObject> pointAfterScanning;
    engine::Ref<engine::GameObject> pointPlayerStand;
    engine::Ref<engine::GameObject> pointCustomersCome;
    int TotalPrice = 0;
    int CustomerPaid = 0;
    engine::Ref<engine::TextMesh> Text_Total, Text_Change, Text_CustomerPaid;
    engine::Ref<engine::GameObject> Bag;
    engine::Ref<engine::GameObject> Keyboard;
    engine::Ref<engine::GameObject> Numbers;
    engine::Ref<engine::GameObject> BankNotes;
    engine::Ref<engine::GameObject> Sprite_Wrong;
    engine::Ref<engine::GameObject> Sprite_ShoppingDone;
    engine::Ref<CivilianController> CurrentCivilian;
    int ProductIndex = 0;
    float lastTimeClick = 0;

    void PutProductsYouGrabbed(CivilianController& civilian,
                               const std::vector<engine::Ref<engine::GameObject>>& products);
    void Scan(SellableObject& product);
    void Click_Button_Keyboard(int i);
    void Click_Button_Remove();
    void Click_Button_Process();
    void AddBanknote(int Amount);
    void Click_Button_Process_ByCashier();
    void StartMove(engine::GameObject& movingObject, engine::Vec3 targetPosition, float duration);

    /// The digits entered so far (the change label without its symbol).
    std::string EnteredDigits() const;

private:
    engine::Routine MoveToPosition(engine::Ref<engine::GameObject> movingObject,
                                   engine::Vec3 targetPosition, float duration);
    engine::Routine ShowShoppingDone();
    engine::Routine ShowError();
    void CompleteSale();
    void ShowChangePanels();
    bool Debounced();
    std::string Symbol() const;
};

class BanknoteScript : public engine::Component, public ItemHandler {
public:
    engine::Ref<engine::TextMesh> Text_Amount1, Text_Amount2, Text_Currency;
    int Amount = 0;
    engine::Ref<CashRegister> ParentCashRegister;

    void onStart() override;
    void Select_Banknote();
    void OnInteract(ItemScript&) override { Select_Banknote(); }
};

class KeyboardKey : public engine::Component {
public:
    /// Presses the key's button (its click action is one of the register's handlers).
    void Click();
};

} // namespace Vellmora
