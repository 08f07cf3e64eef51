#include "game/people/population.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/environment/day_night_manager.h"
#include "game/people/civilian_controller.h"

namespace Vellmora {

namespace {

constexpr float kCheckPeriod = 10.0f; ///< seconds of game time between schedule checks
constexpr float kSecondsPerHour = 3600.0f;
constexpr float kSpawnSpread = 1.5f; ///< metres either way on x and on z

/// A customer the schedule may move: nothing in its hands and not waiting to pay.
bool FreeToGo(const CivilianController& c) {
    return c.myBasket.empty() && c.currentStatus != Status::isInQueue;
}

engine::GameObject* Pick(const std::vector<engine::Ref<engine::GameObject>>& points) {
    if (points.empty()) return nullptr;
    const int i = engine::Random::range(0, static_cast<int>(points.size()));
    return points[static_cast<std::size_t>(i)].get();
}

} // namespace

// ---- NPCManager -----------------------------------------------------------------------

void NPCManager::onAwake() {
    Instance = this;
}

void NPCManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void NPCManager::onStart() {
    invokeRepeating(&NPCManager::CheckTimeAndDecide, kCheckPeriod, kCheckPeriod);
}

void NPCManager::CheckTimeAndDecide() {
    const DayNightManager* clock = DayNightManager::Instance.get();
    if (!clock) return;
    const float t = clock->time;
    const float home = GoingHomeHour * kSecondsPerHour;
    const float out = GoingOutHour * kSecondsPerHour;
    CityPointsManager* city = CityPointsManager::Instance.get();
    if (t > home && !SendEveryoneToHome) {
        for (const engine::Ref<CivilianController>& ref : Civilians) {
            CivilianController* c = ref.get();
            if (!c || !FreeToGo(*c)) continue;
            // Each draws a door of its own; a town without doors keeps its people out.
            engine::GameObject* door = city ? city->GetRandomDoor() : nullptr;
            if (door) c->GoToHome(*door);
        }
        SendEveryoneToHome = true;
    } else if (t < home && t > out && SendEveryoneToHome) {
        for (const engine::Ref<CivilianController>& ref : Civilians)
            if (CivilianController* c = ref.get(); c && FreeToGo(*c)) c->OutFromHome();
        SendEveryoneToHome = false;
    }
}

// ---- CityPointsManager ----------------------------------------------------------------

void CityPointsManager::onAwake() {
    Instance = this;
}

void CityPointsManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

engine::Vec3 CityPointsManager::GetRandomSpawnPoint() {
    const engine::GameObject* spawn = Pick(SpawnPoints);
    if (!spawn) return {};
    engine::Vec3 p = spawn->transform().position();
    p.x += engine::Random::range(-kSpawnSpread, kSpawnSpread);
    p.z += engine::Random::range(-kSpawnSpread, kSpawnSpread);
    return p;
}

engine::GameObject* CityPointsManager::GetRandomTargetPoint() {
    return Pick(TargetPoints);
}

engine::GameObject* CityPointsManager::GetRandomDoor() {
    return Pick(Doors);
}

} // namespace Vellmora
