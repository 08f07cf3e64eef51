#include "game/player/hero_player_script.h"

namespace Vellmora {

void HeroPlayerScript::onStart() {} // unbuilt
void HeroPlayerScript::Heal() {} // unbuilt
void HeroPlayerScript::Rest() {} // unbuilt
void HeroPlayerScript::IncreaseStamina() {} // unbuilt

} // namespace Vellmora
