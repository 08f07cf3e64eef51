#pragma once
// The central game state of the gameplay scene: the economy (money and experience,
// kept in the store), the work mode, the control scheme and key bindings, the
// customers' shopping rate, the staff settings, the store's open flag and the dirt
// customers leave behind. Behaviour that belongs to other subsystems lives there.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/key_code.h"
#include "game/core/game_enums.h"
#include "game/core/player_values.h"

namespace Vellmora {

class ShopScript;

/// One change of money or experience, announced once the store holds it and is saved
/// and the manager's snapshot is fresh. `amount` is signed: a spending is negative.
struct EconomyChange {
    CollactableType type = CollactableType::Money;
    int amount = 0;
};

class AdvancedGameManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> CameraMain;
    static inline engine::Ref<AdvancedGameManager> Instance;
    PlayerValues playerValues;
    ControllerType controllerType = ControllerType::PC;
    engine::Ref<engine::GameObject> incomingOrderBoxPoint;
    Mode CurrentMode = Mode::Free;
    int StartingMoneyAmount = 1000;
    int StartingExperienceAmount = 1;
    engine::KeyCode InteractingKey = engine::KeyCode::None;
    engine::KeyCode GrabbingKey = engine::KeyCode::None;
    engine::KeyCode SelectionKey = engine::KeyCode::None;
    int NPCShoppingPercentageRate = 25;
    int BaseNPCShoppingPercentageRate = 0;
    bool postersAmountCanEffectNPCShoppingPercentageRate = false;
    std::string CurrencySymbol = "$";
    std::vector<engine::Ref<engine::GameObject>> DustTemplates;
    engine::Ref<ShopScript> currentSelectedShop;
    std::vector<engine::Ref<engine::GameObject>> dusts;
    int ProductsProfitLimitForBeingExpensiveTimes = 3;
    bool canHireCashier = true;
    int cashierDailySalary = 5;
    bool canHireCleaner = true;
    int cleanerDailySalary = 5;
    bool cashierHired = false;
    bool cleanerHired = false;
    engine::Ref<engine::GameObject> Cleaner;
    engine::Ref<engine::GameObject> Cashier;
    int EarnXPPerEarnings = 100;
    GivingChangeOption givingChangeOption = GivingChangeOption::Keyboard;
    bool isShopOpen = false;
    bool isHangingSignActive = true;
    /// Raised by Spend and Get; the HUD and the sounds listen.
    engine::Event<const EconomyChange&> EconomyChanged;

    void onAwake() override;
    void onStart() override;
    void onDestroy() override;

    void UpdatePlayerValues();
    /// Takes money without checking the balance (salaries may drive it negative).
    void Spend(int price);
    void Get(CollactableType type, int amount);
    void CheckTheRate();
    void Set_ProfileName(const std::string& Name);
    void CreateDust(engine::Transform& t);
    void DailyStart();

    /// Money text: the currency symbol followed by the amount.
    std::string MoneyText(int amount) const { return CurrencySymbol + std::to_string(amount); }
};

} // namespace Vellmora
