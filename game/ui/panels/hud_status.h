#pragma once
// The HUD's status: money and experience, the money notice, the health and stamina
// bars, the crosshair, the blood flash and the eyelids.
#include <string>

#include "engine/core/routine.h"

namespace Vellmora {

class GameCanvas;

class HudStatus {
public:
    void UpdateStatus(GameCanvas& hud);
    void Show_SpendGet(GameCanvas& hud, int amount);
    void UpdateHealth(GameCanvas& hud);
    void UpdateStamina(GameCanvas& hud);
    void ShowCrosshair(GameCanvas& hud);
    void PlayEyelids(GameCanvas& hud, const std::string& clip);
    void Blink(GameCanvas& hud);
    void Show_Blood_Effect(GameCanvas& hud);

private:
    engine::Routine BloodRoutine(GameCanvas& hud);
};

} // namespace Vellmora
