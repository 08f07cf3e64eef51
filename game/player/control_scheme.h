#pragma once
// Which control scheme the player uses: the game manager's choice, the desktop
// scheme when there is no game manager (a test scene with a few objects).
#include "game/core/advanced_game_manager.h"

namespace Vellmora {

inline bool touchScheme() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm && gm->controllerType == ControllerType::Mobile;
}

} // namespace Vellmora
