#pragma once
// Shows its object only while play lets the player move or look. A panel that covers
// play (pause, map, tool panel, seller's catalogue, naming a shop) hides the touch
// controls and the prompt under the crosshair with it, and closing it brings them
// back. What the object shows when it does show is someone else's to say (the HUD
// picks the controls of the scheme, the player's targeting the prompt).
#include "engine/core/component.h"
#include "game/core/play_suspension.h"

namespace Vellmora {

class HiddenWhileSuspended : public engine::Component, public PlayParticipant {
public:
    /// Whether the object shows while play allows `freedom`.
    static bool ShownWith(const PlayFreedom& freedom) { return freedom.control || freedom.look; }

    void ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom& before) override;
};

} // namespace Vellmora
