#pragma once
// The main menu: new game, continue (only when a saved game exists), settings and
// quit; a new game wipes the store; a timed loading bar, then the start button
// enters the gameplay scene loaded in the background.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "game/engine_types.h"

namespace Vellmora {

class MainMenuCanvas : public engine::Component {
public:
    std::string SceneName_GamePlay;
    engine::Ref<engine::GameObject> Panel_MainMenu;
    engine::Ref<engine::GameObject> Panel_Settings;
    engine::Ref<engine::ui::Image> image_Progress;
    engine::Ref<engine::GameObject> Panel_Loading;
    engine::Ref<engine::ui::Text> text_Progress;
    engine::Ref<engine::GameObject> ButtonStart;
    engine::Ref<engine::GameObject> ButtonContinue;
    float progress = 0;
    std::shared_ptr<engine::AsyncLoad> asyncLoad;

    void onStart() override;

    void Click_PlayGame();
    void Click_Continue();
    void Click_Start();
    void Click_Settings();
    void Click_Close_Settings();
    void Click_Exit();

    engine::Routine StartToLoadTheGame(int type);

    /// The loading text for a bar value: "%" and the value x 100 to the nearest integer.
    static std::string ProgressText(float progress);

private:
    /// New game and continue start one load only (a double tap would run two bars).
    bool loadStarted_ = false;
};

} // namespace Vellmora
