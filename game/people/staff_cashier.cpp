// The cashier: walks to the nearest register, stands at its cashier point and, when a
// customer's products lie on the counter, scans them one by one and completes the sale
// without the change step.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/shop_lookup.h"
#include "game/people/staff.h"
#include "game/people/staff_moves.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

constexpr float kScanSeconds = 0.6f;
constexpr float kAfterSaleSeconds = 1.0f;

/// A customer's products lie on the counter, not yet sold.
bool HasProductsOnCounter(const CashRegister& reg) {
    for (const engine::Ref<SellableObject>& p : reg.productsofCustomer)
        if (p) return true;
    return false;
}

} // namespace

void CashierController::onEnable() {
    agent = getComponent<engine::NavMeshAgent>();
    animator = getComponent<engine::Animator>();
    target = nullptr;
    isworking = false;
    activity_ = StaffActivity::GettingReady;
}

void CashierController::onUpdate() {
    engine::NavMeshAgent* walker = agent.get();
    staff::ShowWalk(animator.get(), walker);
    if (isworking) {
        if (target) return;
        isworking = false;
        target = nullptr;
        return;
    }

    if (const AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        PayDailySalary(gotMySalaryToday, salaryDay_, gm->cashierDailySalary);

    if (!staff::DecisionDue(lastCheckTime) || !walker) return;

    const engine::GameObject* point = target.get();
    if (!walker->hasPath() || !point) {
        ChooseRegister();
        return;
    }
    if (StandsAt(*point)) {
        walker->setIsStopped(true);
        if (CashRegister* reg = currentCashRegister.get()) {
            AtRegister(*reg);
        } else {
            // The register went away under the cashier: choose again at the next check.
            target = nullptr;
        }
        return;
    }
    if (walker->pathStatus() != engine::NavMeshPathStatus::Complete) {
        walker->setIsStopped(true);
        target = nullptr;
        currentCashRegister = nullptr;
        activity_ = StaffActivity::CannotReachRegister;
        return;
    }
    walker->setDestination(point->transform().position());
    activity_ = StaffActivity::WalkingToRegister;
}

void CashierController::ChooseRegister() {
    CashRegister* reg = NearestRegister(transform().position());
    if (!reg) {
        activity_ = StaffActivity::NoRegister;
        return;
    }
    const engine::GameObject* point = reg->pointPlayerStand.get();
    if (!point) {
        activity_ = StaffActivity::CannotReachRegister;
        return;
    }
    const bool standing = StandsAt(*point);
    // A busy register is left to whoever serves it, except the one the cashier stands
    // at: after a sale the next customer may put its products down before the cashier
    // looks again, and would then wait there for ever.
    if (reg->isBusy && !standing) {
        activity_ = StaffActivity::RegisterInUse;
        return;
    }
    target = reg->pointPlayerStand;
    currentCashRegister = reg;
    engine::NavMeshAgent& walker = *agent;
    staff::WalkTo(walker, point->transform().position());
    if (standing)
        activity_ = StaffActivity::NoCustomer;
    else if (walker.pathStatus() != engine::NavMeshPathStatus::Complete)
        activity_ = StaffActivity::CannotReachRegister;
    else
        activity_ = StaffActivity::WalkingToRegister;
}

void CashierController::AtRegister(CashRegister& reg) {
    // Face the register at once.
    engine::Vec3 toward = reg.transform().position() - transform().position();
    toward.y = 0;
    if (toward.sqrLength() > 1e-6f) transform().setRotation(engine::Quat::lookRotation(toward));
    // Busy with nothing on the counter is the second after a sale: nothing to serve.
    if (reg.isBusy && HasProductsOnCounter(reg)) {
        startRoutine(ScanAndGetPayment());
        return;
    }
    activity_ = StaffActivity::NoCustomer;
}

bool CashierController::StandsAt(const engine::GameObject& point) const {
    const engine::NavMeshAgent* walker = agent.get();
    return walker && staff::Arrived(transform().position(), point.transform().position(), *walker);
}

engine::Routine CashierController::ScanAndGetPayment() {
    isworking = true;
    activity_ = StaffActivity::Serving;
    for (std::size_t i = 0;; ++i) {
        CashRegister* reg = currentCashRegister.get();
        if (!reg || i >= reg->productsofCustomer.size()) break;
        if (SellableObject* product = reg->productsofCustomer[i].get()) {
            if (engine::Animator* a = animator.get()) a->setTrigger("Work");
            reg->Scan(*product);
        }
        co_await engine::Wait(kScanSeconds);
    }
    if (CashRegister* reg = currentCashRegister.get()) reg->Click_Button_Process_ByCashier();
    co_await engine::Wait(kAfterSaleSeconds);

    target = nullptr;
    currentCashRegister = nullptr;
    isworking = false;
}

} // namespace Vellmora
