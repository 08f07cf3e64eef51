#pragma once
// Hired staff: a cashier who serves a register and a cleaner who sweeps dirt; each
// takes a daily salary once per daylight period.
#include <string>

#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

class CashRegister;

class CashierController : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    std::string Name;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> target;
    float lastCheckTime = 0;
    bool isworking = false;
    bool gotMySalaryToday = false;
    engine::Ref<CashRegister> currentCashRegister;

    void onEnable() override;
    void onUpdate() override;
    engine::Routine ScanAndGetPayment();
};

class CleanerController : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    std::string Name;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> target;
    float lastCheckTime = 0;
    bool isCleaning = false;
    bool gotMySalaryToday = false;

    void onEnable() override;
    void onUpdate() override;
    bool IsPathValid(engine::Vec3 targetPosition);
    engine::Routine CleanIt();
};

/// Pays `salary` once per daylight period: clears the flag at night, pays at daylight.
void PayDailySalary(bool& gotMySalaryToday, int salary);

} // namespace Vellmora
