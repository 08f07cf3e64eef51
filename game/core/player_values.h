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

namespace Vellmora {

/// The player's health as the snapshot reads it; the player's component implements it.
class PlayerVitals {
public:
    virtual ~PlayerVitals() = default;
    virtual float CurrentHealth() const = 0;
};

} // namespace Vellmora
