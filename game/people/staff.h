#pragma once
// Hired staff: a cashier who serves a register and a cleaner who sweeps dirt; each
// takes a daily salary once per daylight period. Each runs by itself while its
// character is active (hired) and says what it is doing (staff_status.h).
#include <string>

#include "engine/core/component.h"
#include "game/engine_types.h"
#include "game/people/staff_status.h"

namespace Vellmora {

class CashRegister;
class ItemScript;

class CashierController : public engine::Component, public StaffMember {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    std::string Name;
    engine::Ref<engine::Animator> animator;
    /// The chosen register's cashier point.
    engine::Ref<engine::GameObject> target;
    float lastCheckTime = 0;
    /// The checkout routine is running.
    bool isworking = false;
    bool gotMySalaryToday = false;
    engine::Ref<CashRegister> currentCashRegister;

    void onEnable() override;
    void onUpdate() override;
    engine::Routine ScanAndGetPayment();

    const std::string& DisplayName() const override { return Name; }
    StaffActivity Activity() const override { return activity_; }

private:
    void ChooseRegister();
    void AtRegister(CashRegister& reg);
    bool StandsAt(const engine::GameObject& point) const;

    StaffActivity activity_ = StaffActivity::GettingReady;
    int salaryDay_ = -1;
};

class CleanerController : public engine::Component, public StaffMember {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    std::string Name;
    engine::Ref<engine::Animator> animator;
    /// The dirt being walked to or swept.
    engine::Ref<engine::GameObject> target;
    float lastCheckTime = 0;
    /// The cleaning routine is running.
    bool isCleaning = false;
    bool gotMySalaryToday = false;

    void onEnable() override;
    void onUpdate() override;
    /// Whether a path from where the cleaner stands to `targetPosition` is complete.
    bool IsPathValid(engine::Vec3 targetPosition);
    engine::Routine CleanIt();

    const std::string& DisplayName() const override { return Name; }
    StaffActivity Activity() const override { return activity_; }

    /// The cleanable object nearest to `from` (straight line; of equally near ones the
    /// first in the scene), or null when there is none.
    static ItemScript* NearestCleanable(engine::Vec3 from);

private:
    void LookForDirt();

    StaffActivity activity_ = StaffActivity::GettingReady;
    int salaryDay_ = -1;
    float nextStroke_ = 0;
};

/// Pays `salary` once per daylight period: clears `gotMySalaryToday` while it is dark
/// and pays in daylight when it is clear. `paidOnDay` keeps the clock's day of the last
/// payment, so that staff who were dismissed through a night and hired again the next
/// day are paid for that day too (they saw no dark frame to clear the flag).
void PayDailySalary(bool& gotMySalaryToday, int& paidOnDay, int salary);

} // namespace Vellmora
