#pragma once
// The main menu: new game, continue (only when a saved game exists), settings and
// quit; a new game wipes the store, after asking when there is anything to lose; a
// timed loading bar, then the start button enters the gameplay scene loaded in the
// background.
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
    /// Asks before a new game deletes a save; `text_NewGameLoss` says what goes.
    engine::Ref<engine::GameObject> Panel_NewGameConfirm;
    engine::Ref<engine::ui::Text> text_NewGameLoss;
    float progress = 0;
    std::shared_ptr<engine::AsyncLoad> asyncLoad;

    void onStart() override;
    /// Escape (a phone's back key arrives as Escape) answers the question with Back.
    void onUpdate() override;

    /// New game: at once on an empty save, else the question first.
    void Click_PlayGame();
    void Click_Confirm_NewGame();
    void Click_Cancel_NewGame();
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
