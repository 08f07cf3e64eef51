#include "game/ui/settings_script.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/saved_keys.h"
#include "game/core/stored_settings.h"

namespace Vellmora {

void SettingsScript::onStart() {
    AddQualityOptions();
    GetMouseSlider();
    GetMusicToggle();
}

void SettingsScript::AddQualityOptions() {
    engine::ui::Dropdown* dropdown = DropDown_Quality.get();
    if (!dropdown) return;
    dropdown->addOptions(engine::QualitySettings::names());
    const int stored = engine::Prefs::getInt(Keys::QualitySetting, -1);
    if (stored != -1) {
        // An index the engine does not offer is clamped by the engine; the box shows
        // the level actually in force.
        engine::QualitySettings::setQualityLevel(stored, true);
    }
    dropdown->setValueWithoutNotify(engine::QualitySettings::level());
    dropdown->refreshShownValue();
    dropdown->onValueChanged.addListener(*this, &SettingsScript::onQualityChanged);
}

void SettingsScript::GetMouseSlider() {
    engine::ui::Slider* slider = Slider_Mouse.get();
    if (!slider) return;
    slider->setValueWithoutNotify(engine::Prefs::getFloat(Keys::MouseSensivity, 1.0f));
    slider->onValueChanged.addListener(*this, &SettingsScript::onMouseChanged);
}

void SettingsScript::GetMusicToggle() {
    engine::ui::Toggle* toggle = Toggle_SoundFX.get();
    if (!toggle) return;
    toggle->setIsOnWithoutNotify(engine::Prefs::getInt(Keys::Music, 1) == 1);
    toggle->onValueChanged.addListener(*this, &SettingsScript::onMusicChanged);
}

// Each choice is saved as it is made: a game closed (or killed) right after changing
// a setting keeps it. A save costs the frame next to nothing, so a dragged slider
// may save every frame.
void SettingsScript::SelectQualityLevel(engine::ui::Dropdown& dropdown) {
    engine::Prefs::setInt(Keys::QualitySetting, dropdown.value());
    engine::Prefs::save();
    engine::QualitySettings::setQualityLevel(dropdown.value(), true);
}

void SettingsScript::ChangeMouse(engine::ui::Slider& slider) {
    engine::Prefs::setFloat(Keys::MouseSensivity, slider.value());
    engine::Prefs::save();
}

void SettingsScript::ChangeMusic(engine::ui::Toggle& toggle) {
    const bool on = toggle.isOn();
    engine::Prefs::setInt(Keys::Music, on ? 1 : 0);
    engine::Prefs::save();
    engine::AudioListener::setVolume(on ? 1.0f : 0.0f);
}

void SettingsScript::ApplyStoredChoices() {
    ApplyStoredSettings();
}

void SettingsScript::onQualityChanged(int) {
    if (engine::ui::Dropdown* d = DropDown_Quality.get()) SelectQualityLevel(*d);
}

void SettingsScript::onMouseChanged(float) {
    if (engine::ui::Slider* s = Slider_Mouse.get()) ChangeMouse(*s);
}

void SettingsScript::onMusicChanged(bool) {
    if (engine::ui::Toggle* t = Toggle_SoundFX.get()) ChangeMusic(*t);
}

} // namespace Vellmora
