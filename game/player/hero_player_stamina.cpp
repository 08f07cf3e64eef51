/*
 * Sets up the player's health and stamina and refills them up to the totals taken at the start,
 * telling the HUD after each change. It also drops the crosshair target each morning.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/core/hud_notices.h"
#include "game/environment/day_night_manager.h"
#include "game/player/hero_player_script.h"

namespace Vellmora {

void HeroPlayerScript::onStart() {
    // The starting values become the ceilings, replacing any totals set before.
    TotalHealth = Health;
    TotalStamina = Stamina;
    engine::Time::setTimeScale(1.0f);
    if (HudNotices* hud = HudNotices::Get()) {
        hud->UpdateHealth();
        hud->UpdateStamina();
    }
    invokeRepeating(&HeroPlayerScript::IncreaseStamina, 1.0f, 0.25f);
    if (DayNightManager* clock = DayNightManager::Instance.get())
        clock->MorningCame.addListener(*this, &HeroPlayerScript::ForgetAnyTarget);
}

void HeroPlayerScript::ForgetAnyTarget() {
    InteractableObject = nullptr;
}

// Never passes the total: 80 of 100 becomes 100, not 130.
void HeroPlayerScript::Heal() {
    Health = std::min(Health + 50.0f, TotalHealth);
    if (HudNotices* hud = HudNotices::Get()) hud->UpdateHealth();
}

void HeroPlayerScript::Rest() {
    Stamina = std::min(Stamina + 50.0f, TotalStamina);
    if (HudNotices* hud = HudNotices::Get()) hud->UpdateStamina();
}

void HeroPlayerScript::IncreaseStamina() {
    // Neither a full bar nor a player without health regains stamina, and holding left Shift
    // pauses it.
    if (!(Stamina < TotalStamina) || !(Health > 0)) return;
    if (engine::Input::getKey(engine::KeyCode::LeftShift)) return;
    Stamina = std::min(Stamina + 1.0f, TotalStamina);
    if (HudNotices* hud = HudNotices::Get()) hud->UpdateStamina();
}

} // namespace Vellmora
