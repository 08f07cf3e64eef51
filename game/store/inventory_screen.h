#pragma once
// The HUD as buying and placing use it: where the crosshair is (the hologram follows
// the point just below it), and closing the inventory panel when a fitting is taken
// out to be placed, so that play resumes with the hammer still in hand. The HUD
// implements it and publishes itself.
#include <optional>

#include "engine/math/vec.h"
#include "game/core/published.h"

namespace Vellmora {

class InventoryScreen {
public:
    virtual ~InventoryScreen() = default;
    static InventoryScreen* Get() { return Published<InventoryScreen>::Get(); }

    /// The crosshair's centre on the screen (pixels, origin bottom left), when there is one.
    virtual std::optional<engine::Vec2> CrosshairCentre() const = 0;
    /// Closes the inventory panel, and the tool panel it was opened from, without
    /// switching the hands: play resumes for the placement.
    virtual void CloseInventoryForPlacing() = 0;
};

} // namespace Vellmora
