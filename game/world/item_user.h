#pragma once
// The one who uses items and carries loose boxes: the player's component implements
// it and publishes itself, so that the world's objects need not know the player.
#include "game/core/published.h"

namespace engine {
class GameObject;
}

namespace Vellmora {

class ItemScript;

class ItemUser {
public:
    virtual ~ItemUser() = default;
    static ItemUser* Get() { return Published<ItemUser>::Get(); }

    /// Game time of the last interaction with any item (the shared cooldown).
    virtual float LastInteraction() const = 0;
    virtual void SetLastInteraction(float time) = 0;
    /// An item going away stops being the one under the crosshair.
    virtual void ForgetTarget(const ItemScript& item) = 0;
    /// Sleeping in the bed.
    virtual void Heal() = 0;
    virtual void Rest() = 0;

    // Loose boxes
    virtual bool IsHoldingBox() const = 0;
    virtual void SetHoldingBox(bool holding) = 0;
    /// What a carried box hangs from: the first-person camera.
    virtual engine::GameObject* CarryAnchor() = 0;
    /// A box was thrown: the body lets it go for a moment.
    virtual void AfterThrow() = 0;
    /// Picking a box up empties the hands.
    virtual void FreeHands() = 0;
};

} // namespace Vellmora
