// A customer's shopping: deciding to go in, taking products from the shelves, the grab
// pause and the chance of one more, the way to a register and waiting there, handing
// the basket over, and walking on afterwards.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/civilian_controller.h"
#include "game/people/civilian_tuning.h"
#include "game/people/payment.h"
#include "game/people/population.h"
#include "game/people/shop_lookup.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

constexpr double kGrabPause = 2.0;    ///< seconds a customer stands after taking a product
constexpr float kNearbyRange = 30.0f; ///< metres: further products are not worth the walk

AdvancedGameManager* Manager() {
    return AdvancedGameManager::Instance.get();
}

bool ShopOpen() {
    const AdvancedGameManager* gm = Manager();
    return gm && gm->isShopOpen;
}

SellableObject* PickOne(const std::vector<SellableObject*>& products) {
    return products[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(products.size())))];
}

} // namespace

bool CivilianController::ShoppingDecision() {
    const AdvancedGameManager* gm = Manager();
    if (!gm) return false;
    // The register first: looking it up draws nothing, and without one (or one with no
    // counter to put products on) the shelves need not be searched.
    const CashRegister* reg = NearestRegister(transform().position());
    if (!reg || BasketRoom(*reg) == 0) return false;
    const std::vector<SellableObject*> products = AcceptableProducts(transform().position());
    if (products.empty()) return false;
    if (engine::Random::range(0, 100) > gm->NPCShoppingPercentageRate) return false;
    if (!gm->isShopOpen) return false;
    target = &PickOne(products)->gameObject();
    currentStatus = Status::isShopping;
    GoToTarget();
    return true;
}

void CivilianController::ArriveAtProduct() {
    SellableObject* product = TargetProduct();
    const CashRegister* reg = NearestRegister(transform().position());
    // A full basket takes no more: the register has a counter point for each product.
    const bool room = reg && static_cast<int>(myBasket.size()) < BasketRoom(*reg);
    if (product && room) {
        PlacablePoint* slot = product->putPoint.get();
        engine::GameObject& taken = product->gameObject();
        myBasket.emplace_back(taken);
        if (ArrayableArea* shelf = slot->getComponentInParent<ArrayableArea>()) {
            shelf->RemoveItem(slot->ID);
        } else {
            slot->objectToGrab = nullptr;
            slot->isAvailable = true;
        }
        product->isAvailable = false;
        if (FloorScript* level = slot->Floor.get()) level->CheckPriceOnTag();
        // Carried out of sight until it goes on the counter.
        taken.transform().setParent(&transform());
        taken.setActive(false);
        startRoutine(GrabIt());
        return;
    }
    if (!myBasket.empty()) {
        HeadForRegisterOrLeave();
        return;
    }
    GoAfterShopping();
}

engine::Routine CivilianController::GrabIt() {
    isGrabbing = true;
    Stop();
    if (engine::Animator* anim = animator.get()) anim->setTrigger("Grab");
    co_await engine::Wait(kGrabPause);
    isGrabbing = false;

    const CashRegister* reg = NearestRegister(transform().position());
    if (!reg) {
        ClearMyBasket();
        GoAfterShopping();
        co_return;
    }
    std::vector<SellableObject*> nearby;
    if (static_cast<int>(myBasket.size()) < BasketRoom(*reg))
        nearby = AcceptableProducts(transform().position(), kNearbyRange);
    if (!nearby.empty() && engine::Random::range(0, 2) == 0 && ShopOpen()) {
        target = &PickOne(nearby)->gameObject();
        currentStatus = Status::isShopping;
        GoToTarget();
        co_return;
    }
    if (myBasket.empty()) {
        ClearMyBasket();
        GoAfterShopping();
        co_return;
    }
    target = reg->pointCustomersCome;
    currentStatus = Status::isInQueue;
    GoToTarget();
}

void CivilianController::HeadForRegisterOrLeave() {
    if (const CashRegister* reg = NearestRegister(transform().position())) {
        target = reg->pointCustomersCome;
        currentStatus = Status::isInQueue;
        GoToTarget();
        return;
    }
    ClearMyBasket();
    GoAfterShopping();
}

CashRegister* CivilianController::TargetRegister() const {
    const engine::GameObject* t = target.get();
    if (!t || t->isBeingDestroyed()) return nullptr;
    return t->getComponentInParent<CashRegister>();
}

void CivilianController::ForgetMissingProducts() {
    std::erase_if(myBasket, [](const engine::Ref<engine::GameObject>& p) {
        return !p || p->isBeingDestroyed();
    });
}

void CivilianController::ArriveAtRegister() {
    CashRegister* reg = TargetRegister();
    // Busy with someone else, or with this customer already: it waits where it stands.
    if (!reg || reg->isBusy) return;
    ForgetMissingProducts();
    reg->PutProductsYouGrabbed(*this, myBasket);
}

void CivilianController::WaitAtRegister() {
    CashRegister* reg = TargetRegister();
    if (!reg || reg->isBusy) return;
    ForgetMissingProducts();
    if (myBasket.empty()) {
        ClearMyBasket();
        GoAfterShopping();
        return;
    }
    reg->PutProductsYouGrabbed(*this, myBasket);
}

void CivilianController::ClearMyBasket() {
    for (const engine::Ref<engine::GameObject>& ref : myBasket)
        if (engine::GameObject* product = ref.get(); product && !product->isBeingDestroyed())
            engine::destroy(*product);
    myBasket.clear();
}

void CivilianController::GoAfterShopping() {
    ClearMyBasket();
    currentStatus = Status::isWalkingAround;
    lastCheckTime = engine::Time::time();
    CityPointsManager* city = CityPointsManager::Instance.get();
    target = city ? city->GetRandomTargetPoint() : nullptr;
    // No pause: it walks straight off.
    if (const engine::GameObject* t = target.get())
        WalkTo(t->transform().position(), civilian::kWalkSlowest, civilian::kWalkFastest);
}

int CivilianController::MakePayment(int total) {
    return ChoosePayment(total);
}

} // namespace Vellmora
