#pragma once
// A townsperson: wanders between target points, may go shopping at each, walks
// home in the evening and out in the morning, leaves dirt in the shop and stops to
// talk when the player interacts with it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/checkout/register_customer.h"
#include "game/engine_types.h"
#include "game/world/item_handler.h"

namespace Vellmora {

class CashRegister;
class SellableObject;

enum class Status { isWalkingAround = 0, isGoingHome = 1, isShopping = 2, isInQueue = 3 };

class CivilianController : public engine::Component, public ItemHandler, public RegisterCustomer {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    std::string Name;
    engine::Ref<engine::Animator> animator;
    bool hasPath = false;
    engine::Ref<engine::GameObject> target;
    float lastCheckTime = 0;
    std::vector<std::string> Conversations;
    float LastTimeSpeking = -5;
    Status currentStatus = Status::isWalkingAround;
    std::vector<engine::Ref<engine::GameObject>> myBasket;
    bool isGrabbing = false;
    float lastTimeDirt = 0;
    bool isInShop = false;

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void SpeakwithHero();
    void OnInteract(ItemScript&) override { SpeakwithHero(); }
    void GoToHome(engine::GameObject& homeDoor);
    void OutFromHome();
    void GoSomewhere();
    void GoAfterShopping() override;
    /// A sum drawn from the payment candidates; it reads nothing of the customer.
    int MakePayment(int total) override;
    void ClearMyBasket();

    engine::Routine SetTargetAndWalk();
    void SetTargetAndWalkToHome(engine::GameObject& home);
    void GoToTarget();

    /// The nearest placed register, seen from `from`; none when no register is placed.
    static CashRegister* NearestRegister(engine::Vec3 from);
    /// Products a customer would take: available, on a slot, priced below the limit.
    static std::vector<SellableObject*> AcceptableProducts();

private:
    void DecisionCheck();
    void ShoppingDecision();
    void ArriveAtProduct();
    void ArriveAtRegister();
    void WaitAtRegister();
    engine::Routine GrabIt();
    void HeadForRegisterOrLeave();
};

} // namespace Vellmora
