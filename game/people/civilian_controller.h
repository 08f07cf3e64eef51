#pragma once
// A townsperson: wanders between target points, may go shopping at each, walks
// home in the evening and out in the morning, leaves dirt in the shop and stops to
// talk when the player interacts with it. Its walking and talking are in
// civilian_controller.cpp, its shopping in civilian_shopping.cpp.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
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
    void onDisable() override;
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

    /// On arrival at a target point while walking around: goes shopping when a register
    /// is placed, a product would be taken, the shopping rate's draw passes and the shop
    /// is open. Whether it went.
    bool ShoppingDecision();

    /// The product the customer is walking to, while it still stands on its slot for
    /// the taking; none once it is gone, taken by someone else or moved.
    SellableObject* TargetProduct() const;

private:
    // Walking (civilian_controller.cpp).
    void DecisionCheck();
    /// Whether the customer counts as arrived, `d` metres short of its target.
    bool Arrived(float d) const;
    /// Walks to `destination` at a speed drawn from [slowest, fastest].
    void WalkTo(engine::Vec3 destination, float slowest, float fastest);
    void Stop();
    void TurnTowardsThePlayer();

    // Shopping (civilian_shopping.cpp).
    void ArriveAtProduct();
    void ArriveAtRegister();
    void WaitAtRegister();
    engine::Routine GrabIt();
    /// To the nearest register's customer point with what it carries; with no register
    /// the products are lost and the customer walks on.
    void HeadForRegisterOrLeave();
    /// The register of the current target (its customer point's register).
    CashRegister* TargetRegister() const;
    /// Drops basket entries whose product no longer exists.
    void ForgetMissingProducts();

    /// Player colliders inside the volume: the player's body has more than one, and it
    /// has left only when the last one has.
    int playerCollidersInside_ = 0;
};

} // namespace Vellmora
