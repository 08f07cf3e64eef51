#pragma once
// The hands as buying and placing use them: the hammer while a fitting is placed,
// empty hands for a delivered box, a swing when a fitting is put down and the way back
// to empty hands a moment later. The hands component implements it and publishes
// itself.
#include "game/core/hand_type.h"
#include "game/core/published.h"
#include "game/world/item_types.h"

namespace Vellmora {

class BuildHands {
public:
    virtual ~BuildHands() = default;
    static BuildHands* Get() { return Published<BuildHands>::Get(); }

    virtual void Switch_Hand(Hand_Type hand_Type) = 0;
    /// The current tool's work animation and sound for an interaction verb.
    virtual void AnimateHand(InteractionType type) = 0;
    /// Switches to `hand` after `seconds` of game time, whatever happens in between.
    virtual void SwitchHandAfter(Hand_Type hand, float seconds) = 0;
};

} // namespace Vellmora
