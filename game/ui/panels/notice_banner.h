#pragma once
// The HUD's one notification banner: a text tinted positive or negative that closes
// 2 s after the latest notice.
#include <string>

#include "engine/core/routine.h"

namespace Vellmora {

class GameCanvas;

class NoticeBanner {
public:
    void Show(GameCanvas& hud, const std::string& text, bool isPositive);
    void Hide(GameCanvas& hud);

private:
    engine::Routine CloseAfterDelay(GameCanvas& hud);
};

} // namespace Vellmora
