#include "game/people/population.h"

namespace Vellmora {

void NPCManager::onAwake() {} // unbuilt
void NPCManager::onStart() {} // unbuilt
void NPCManager::onDestroy() {} // unbuilt
void NPCManager::CheckTimeAndDecide() {} // unbuilt
void CityPointsManager::onAwake() {} // unbuilt
void CityPointsManager::onDestroy() {} // unbuilt
engine::Vec3 CityPointsManager::GetRandomSpawnPoint() { return {}; } // unbuilt
engine::GameObject* CityPointsManager::GetRandomTargetPoint() { return {}; } // unbuilt
engine::GameObject* CityPointsManager::GetRandomDoor() { return {}; } // unbuilt

} // namespace Vellmora
