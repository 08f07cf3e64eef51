/*
 * Access to HUD objects and the game manager that tolerates their absence: a missing object is
 * skipped and a missing manager gives a default.
 */
#pragma once
// Small helpers the HUD's panels share.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"

namespace Vellmora::panels {

inline void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->setActive(on);
}

// An object that is switched on under an inactive parent counts as inactive.
inline bool isActive(const engine::Ref<engine::GameObject>& g) {
    const engine::GameObject* o = g.get();
    return o && o->activeInHierarchy();
}

inline void setText(const engine::Ref<engine::ui::Text>& t, std::string s) {
    if (engine::ui::Text* text = t.get()) text->text = std::move(s);
}

/// The keyboard scheme, also when there is no game manager.
inline bool keyboardScheme() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return !gm || gm->controllerType == ControllerType::PC;
}

// Free is also the answer without a manager, so a caller that needs one must check separately, as
// ToolButton::Click does.
inline Mode currentMode() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->CurrentMode : Mode::Free;
}

} // namespace Vellmora::panels
