#pragma once
// A settings panel: look sensitivity, graphics quality and sound on or off. Each
// control shows the stored choice when the panel first runs and stores every change.
#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

class SettingsScript : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> Slider_Mouse;
    engine::Ref<engine::ui::Dropdown> DropDown_Quality;
    engine::Ref<engine::ui::Toggle> Toggle_SoundFX;
    /// Whether ads may be personalised (the answer given when the game first started).
    engine::Ref<engine::ui::Toggle> Toggle_AdConsent;

    void onStart() override;
    /// Shows the answer about ads again each time the panel opens: it may have been
    /// given since the panel first ran (the question on the first start).
    void onEnable() override;

    void AddQualityOptions();
    void GetMouseSlider();
    void GetMusicToggle();
    void GetAdConsentToggle();
    void SelectQualityLevel(engine::ui::Dropdown& dropdown);
    void ChangeMouse(engine::ui::Slider& slider);
    void ChangeMusic(engine::ui::Toggle& toggle);
    /// Stores the answer and passes it to the advertising SDK at once.
    void ChangeAdConsent(engine::ui::Toggle& toggle);

    /// Applies the stored sound choice (listener volume 1 or 0) and the stored quality
    /// level, when there is one. Run when the menu and the gameplay start, so that the
    /// choices of an earlier run hold before the settings panel is ever opened.
    static void ApplyStoredChoices();

private:
    // Each control's change event calls its handler with the panel's own control.
    void onQualityChanged(int);
    void onMouseChanged(float);
    void onMusicChanged(bool);
    void onAdConsentChanged(bool);
};

} // namespace Vellmora
