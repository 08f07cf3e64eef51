#include "game/ui/hidden_while_suspended.h"

#include "engine/core/game_object.h"

namespace Vellmora {

void HiddenWhileSuspended::ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom&) {
    // Hidden, a stick or button under a finger lets go of it.
    gameObject().setActive(ShownWith(now));
}

} // namespace Vellmora
