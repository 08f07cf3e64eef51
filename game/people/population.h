#pragma once
// The town's daily schedule: everyone home in the evening, out in the morning; and
// the points customers spawn at, walk to and go home through.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

class CivilianController;

class NPCManager : public engine::Component {
public:
    std::vector<engine::Ref<CivilianController>> Civilians;
    bool SendEveryoneToHome = false;
    static inline engine::Ref<NPCManager> Instance;
    float GoingOutHour = 8;
    float GoingHomeHour = 20;

    void onAwake() override;
    void onStart() override;
    void onDestroy() override;
    void CheckTimeAndDecide();
};

class CityPointsManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints, TargetPoints, Doors;
    static inline engine::Ref<CityPointsManager> Instance;

    void onAwake() override;
    void onDestroy() override;
    engine::Vec3 GetRandomSpawnPoint();
    engine::GameObject* GetRandomTargetPoint();
    engine::GameObject* GetRandomDoor();
};

} // namespace Vellmora
