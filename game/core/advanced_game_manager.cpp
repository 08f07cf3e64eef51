#include "game/core/advanced_game_manager.h"

namespace Vellmora {

void AdvancedGameManager::onAwake() {} // unbuilt
void AdvancedGameManager::onStart() {} // unbuilt
void AdvancedGameManager::onDestroy() {} // unbuilt
void AdvancedGameManager::UpdatePlayerValues() {} // unbuilt
void AdvancedGameManager::Spend(int) {} // unbuilt
void AdvancedGameManager::Get(CollactableType, int) {} // unbuilt
void AdvancedGameManager::CheckTheRate() {} // unbuilt
void AdvancedGameManager::Set_ProfileName(const std::string&) {} // unbuilt
void AdvancedGameManager::CreateDust(engine::Transform&) {} // unbuilt
void AdvancedGameManager::DailyStart() {} // unbuilt

} // namespace Vellmora
