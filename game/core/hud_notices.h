#pragma once
// What every subsystem may show on the HUD without knowing it: the 2 s banner, the
// interaction hint, the health and stamina bars, the grab hint, the crosshair and
// the eyelids' clips. The HUD implements it and publishes itself.
#include <string>

#include "game/core/published.h"

namespace Vellmora {

class HudNotices {
public:
    virtual ~HudNotices() = default;
    static HudNotices* Get() { return Published<HudNotices>::Get(); }

    /// The coloured 2 s banner ("Insufficent Money!", "Store is Open!").
    virtual void Show_Warning_Not(const std::string& text, bool isPositive) = 0;
    /// Clears the interaction hint under the crosshair.
    virtual void Hide_Warning() = 0;
    virtual void UpdateHealth() = 0;
    virtual void UpdateStamina() = 0;
    virtual void Show_GrabbingHint() = 0;
    virtual void Hide_GrabbingHint() = 0;
    virtual void ShowCrosshair() = 0;
    /// Shows the eyelid overlay and plays `clip` on it (empty: its default clip).
    virtual void PlayEyelids(const std::string& clip) = 0;
};

} // namespace Vellmora
