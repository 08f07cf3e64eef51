#include "game/environment/day_night_manager.h"

namespace Vellmora {

DayTime DayTime::fromSeconds(double) { return {}; } // unbuilt
void DayNightManager::onAwake() {} // unbuilt
void DayNightManager::onStart() {} // unbuilt
void DayNightManager::onUpdate() {} // unbuilt
void DayNightManager::onDestroy() {} // unbuilt
void DayNightManager::ChangeTime() {} // unbuilt
void DayNightManager::Sleep() {} // unbuilt
bool DayNightManager::IsNight() const { return {}; } // unbuilt
std::string DayNightManager::ClockText(double) { return {}; } // unbuilt

} // namespace Vellmora
