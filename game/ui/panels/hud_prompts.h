#pragma once
// The HUD's prompts: the interaction hint under the crosshair (with the touch
// interact button), short hints, and the grab hint.
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/math/vec.h"

namespace Vellmora {

class GameCanvas;
class ItemScript;

class HudPrompts {
public:
    void Show_Warning(GameCanvas& hud, ItemScript& item, const std::string& message);
    void Show_WarningShort(GameCanvas& hud, const std::string& message);
    void Hide_Warning(GameCanvas& hud);
    void ShowHint(GameCanvas& hud, const std::string& text);
    void Show_GrabbingHint(GameCanvas& hud);
    void Hide_GrabbingHint(GameCanvas& hud);
    std::optional<engine::Vec2> CrosshairCentre(const GameCanvas& hud) const;

private:
    engine::Routine HintRoutine(GameCanvas& hud, std::string text);
};

} // namespace Vellmora
