#pragma once
// The cash register: customers put their products on the counter, the player scans
// them, the customer pays, the player enters the change on the keypad or with
// banknotes; correct change completes the sale.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"
#include "game/world/item_handler.h"

namespace Vellmora {

class RegisterCustomer;
class SellableObject;

class CashRegister : public engine::Component {
public:
    /// From the moment a customer's products are put down until a second after the sale.
    bool isBusy = false;
    /// Counter points: product i of a customer goes to point i.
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
    /// The customer being served (or served last): a component implementing
    /// RegisterCustomer.
    engine::Ref<engine::Component> CurrentCivilian;
    int ProductIndex = 0;
    float lastTimeClick = 0;

    /// A customer at a free register puts down what it carries. Nothing happens while
    /// the register is busy; an empty list sends the customer away at once.
    void PutProductsYouGrabbed(RegisterCustomer& civilian,
                               const std::vector<engine::Ref<engine::GameObject>>& products);
    /// Scans one of the products on this counter; a product scanned already, or one
    /// that lies elsewhere, is left alone. The last scan asks the customer to pay.
    void Scan(SellableObject& product);
    void Click_Button_Keyboard(int i);
    void Click_Button_Remove();
    void Click_Button_Process();
    void AddBanknote(int Amount);
    /// The hired cashier's sale: no change is entered.
    void Click_Button_Process_ByCashier();
    void StartMove(engine::GameObject& movingObject, engine::Vec3 targetPosition, float duration);

    /// The customer being served, while there is one.
    RegisterCustomer* Customer() const;
    /// Whether this register is serving `customer` right now (until its sale is done).
    bool IsServing(const RegisterCustomer& customer) const;
    /// Whether the register may go back into storage: not while a sale is under way.
    bool CanBeTakenBack() const { return !isBusy; }
    /// The digits entered so far (the change label without its symbol).
    std::string EnteredDigits() const;

private:
    enum class Stage { Free, Scanning, AwaitingChange, Done };

    engine::Routine MoveToPosition(engine::Ref<engine::GameObject> movingObject,
                                   engine::Vec3 targetPosition, float duration);
    engine::Routine ShowShoppingDone();
    engine::Routine ShowError();
    void AskForPayment();
    void CompleteSale();
    void ShowChangePanels();
    bool Debounced();
    std::string Symbol() const;
    std::string MoneyText(int amount) const;
    void SetChangeText(std::string text);

    Stage stage_ = Stage::Free;
    engine::RoutineHandle error_;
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
