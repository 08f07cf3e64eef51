#pragma once
// Finding a building of the plan by its role (the store, the player's house, the
// wholesaler: one each).
#include "content/town/town_plan.h"

namespace Vellmora::town {

constexpr const Building& buildingWithRole(Role role) {
    for (const Building& b : kBuildings)
        if (b.role == role) return b;
    return kBuildings[0];
}

} // namespace Vellmora::town
