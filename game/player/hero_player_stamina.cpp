#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/player/hero_player_script.h"
#include "game/ui/game_canvas.h"

namespace Vellmora {

void HeroPlayerScript::onStart() {
    TotalHealth = Health;
    TotalStamina = Stamina;
    engine::Time::setTimeScale(1.0f);
    if (GameCanvas* hud = GameCanvas::Instance.get()) {
        hud->UpdateHealth();
        hud->UpdateStamina();
    }
    invokeRepeating(&HeroPlayerScript::IncreaseStamina, 1.0f, 0.25f);
}

void HeroPlayerScript::Heal() {
    Health = std::min(Health + 50.0f, TotalHealth);
    if (GameCanvas* hud = GameCanvas::Instance.get()) hud->UpdateHealth();
}

void HeroPlayerScript::Rest() {
    Stamina = std::min(Stamina + 50.0f, TotalStamina);
    if (GameCanvas* hud = GameCanvas::Instance.get()) hud->UpdateStamina();
}

void HeroPlayerScript::IncreaseStamina() {
    if (!(Stamina < TotalStamina) || !(Health > 0)) return;
    if (engine::Input::getKey(engine::KeyCode::LeftShift)) return;
    Stamina = std::min(Stamina + 1.0f, TotalStamina);
    if (GameCanvas* hud = GameCanvas::Instance.get()) hud->UpdateStamina();
}

} // namespace Vellmora
