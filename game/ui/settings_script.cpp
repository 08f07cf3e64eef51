#include "game/ui/settings_script.h"

namespace Vellmora {

void SettingsScript::onStart() {} // unbuilt
void SettingsScript::AddQualityOptions() {} // unbuilt
void SettingsScript::GetMouseSlider() {} // unbuilt
void SettingsScript::GetMusicToggle() {} // unbuilt
void SettingsScript::SelectQualityLevel(engine::ui::Dropdown&) {} // unbuilt
void SettingsScript::ChangeMouse(engine::ui::Slider&) {} // unbuilt
void SettingsScript::ChangeMusic(engine::ui::Toggle&) {} // unbuilt

} // namespace Vellmora
