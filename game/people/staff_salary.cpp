#include "game/core/advanced_game_manager.h"
#include "game/environment/day_night_manager.h"
#include "game/people/staff.h"

namespace Vellmora {

void PayDailySalary(bool& gotMySalaryToday, int& paidOnDay, int salary) {
    const DayNightManager* clock = DayNightManager::Instance.get();
    if (!clock) return;
    if (clock->isDark) {
        gotMySalaryToday = false;
        return;
    }
    // Each daylight period belongs to one day of the clock: the day counter turns at
    // midnight or with a night's sleep, always in the dark or on the way to sunrise.
    if (gotMySalaryToday && paidOnDay == clock->day) return;
    gotMySalaryToday = true;
    paidOnDay = clock->day;
    if (salary <= 0) return; // nothing to take
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get()) gm->Spend(salary);
}

} // namespace Vellmora
