#pragma once
// The settings panel of the main menu and of the pause menu: look sensitivity,
// graphics quality and sound, on one card over a dimmed screen.
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/ui/settings_script.h"

namespace Vellmora::content {

struct SettingsPanelRefs {
    engine::GameObject* panel = nullptr; ///< "Panel_Settings", inactive
    SettingsScript* script = nullptr;
    engine::ui::Button* close = nullptr; ///< "Button_Close_Settings"; the caller binds it
};

SettingsPanelRefs buildSettingsPanel(engine::Transform& parent);

} // namespace Vellmora::content
