/*
 * Hands the name of the method that was called to Unbuilt::Reached, and does nothing more in the
 * lifecycle methods and CheckTimeAndDecide. The getters then return an empty value: no list of
 * points is read, and neither Instance is set here.
 */
#include "game/people/population.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void NPCManager::onAwake() {
    Unbuilt::Reached("NPCManager::onAwake");
} // unbuilt
void NPCManager::onStart() {
    Unbuilt::Reached("NPCManager::onStart");
} // unbuilt
void NPCManager::onDestroy() {
    Unbuilt::Reached("NPCManager::onDestroy");
} // unbuilt
void NPCManager::CheckTimeAndDecide() {
    Unbuilt::Reached("NPCManager::CheckTimeAndDecide");
} // unbuilt
void CityPointsManager::onAwake() {
    Unbuilt::Reached("CityPointsManager::onAwake");
} // unbuilt
void CityPointsManager::onDestroy() {
    Unbuilt::Reached("CityPointsManager::onDestroy");
} // unbuilt
engine::Vec3 CityPointsManager::GetRandomSpawnPoint() {
    Unbuilt::Reached("CityPointsManager::GetRandomSpawnPoint");
    return {};
} // unbuilt
engine::GameObject* CityPointsManager::GetRandomTargetPoint() {
    Unbuilt::Reached("CityPointsManager::GetRandomTargetPoint");
    // A value-initialised pointer, so null: a caller has to test it before use.
    return {};
} // unbuilt
engine::GameObject* CityPointsManager::GetRandomDoor() {
    Unbuilt::Reached("CityPointsManager::GetRandomDoor");
    return {};
} // unbuilt

} // namespace Vellmora
