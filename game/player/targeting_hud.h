#pragma once
// The HUD as the player's targeting uses it: the prompt for the item under the
// crosshair, and where the crosshair is. The HUD implements it and publishes itself.
#include <optional>
#include <string>

#include "engine/math/vec.h"
#include "game/core/published.h"

namespace Vellmora {

class ItemScript;

class TargetingHud {
public:
    virtual ~TargetingHud() = default;
    static TargetingHud* Get() { return Published<TargetingHud>::Get(); }

    /// The prompt for `item`: `message`, or its name and verb when `message` is empty.
    virtual void Show_Warning(ItemScript& item, const std::string& message) = 0;
    /// The crosshair's centre on the screen (pixels), when the HUD has one.
    virtual std::optional<engine::Vec2> CrosshairCentre() const = 0;
};

} // namespace Vellmora
