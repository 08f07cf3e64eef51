#pragma once
#include <string>

namespace Vellmora {

/// A snapshot of the player's values, refreshed from the store by
/// AdvancedGameManager::UpdatePlayerValues. The store stays the source of truth.
struct PlayerValues {
    float Health = 0;
    int Money = 0;
    std::string Name;
    int Experience = 0;
};

} // namespace Vellmora
