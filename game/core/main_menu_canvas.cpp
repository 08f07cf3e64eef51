#include "game/core/main_menu_canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/new_game_loss.h"
#include "game/core/saved_keys.h"
#include "game/core/stored_settings.h"

namespace Vellmora {

namespace {
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->setActive(on);
}
bool isActive(const engine::Ref<engine::GameObject>& g) {
    const engine::GameObject* o = g.get();
    return o && o->activeSelf();
}
} // namespace

void MainMenuCanvas::onStart() {
    // The pause menu stops game time and its back-to-menu button leaves it stopped.
    engine::Time::setTimeScale(1);
    setActive(ButtonContinue, engine::Prefs::hasKey(Keys::Money));
    ApplyStoredSettings();
}

void MainMenuCanvas::onUpdate() {
    if (isActive(Panel_NewGameConfirm) && engine::Input::getKeyDown(engine::KeyCode::Escape))
        Click_Cancel_NewGame();
}

void MainMenuCanvas::Click_PlayGame() {
    if (loadStarted_) return;
    const std::string loss = NewGameLossText();
    if (loss.empty() || !Panel_NewGameConfirm) {
        setActive(Panel_MainMenu, false);
        startRoutine(StartToLoadTheGame(0));
        return;
    }
    if (engine::ui::Text* text = text_NewGameLoss.get()) text->text = loss;
    setActive(Panel_MainMenu, false);
    setActive(Panel_NewGameConfirm, true);
}

void MainMenuCanvas::Click_Confirm_NewGame() {
    if (loadStarted_ || !isActive(Panel_NewGameConfirm)) return;
    setActive(Panel_NewGameConfirm, false);
    startRoutine(StartToLoadTheGame(0));
}

void MainMenuCanvas::Click_Cancel_NewGame() {
    if (!isActive(Panel_NewGameConfirm)) return;
    setActive(Panel_NewGameConfirm, false);
    setActive(Panel_MainMenu, true);
}

void MainMenuCanvas::Click_Continue() {
    if (loadStarted_) return;
    setActive(Panel_MainMenu, false);
    startRoutine(StartToLoadTheGame(1));
}

void MainMenuCanvas::Click_Start() {
    // The switch happens at the end of the frame in which loading has finished.
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

void MainMenuCanvas::Click_Settings() {
    setActive(Panel_Settings, true);
    setActive(Panel_MainMenu, false);
}

void MainMenuCanvas::Click_Close_Settings() {
    setActive(Panel_Settings, false);
    setActive(Panel_MainMenu, true);
}

void MainMenuCanvas::Click_Exit() {
    engine::Scenes::quit();
}

std::string MainMenuCanvas::ProgressText(float progress) {
    // Nearest integer, ties to even (the default rounding mode), percent sign first.
    return "%" + std::to_string(static_cast<long long>(std::nearbyint(progress * 100.0f)));
}

engine::Routine MainMenuCanvas::StartToLoadTheGame(int type) {
    loadStarted_ = true;
    // A new game starts from an empty store: money, layout, shops, prices, the day
    // and the settings all go.
    if (type == 0) engine::Prefs::deleteAll();
    setActive(Panel_Loading, true);
    co_await engine::Wait(1.0);

    asyncLoad = engine::Scenes::loadAsync(SceneName_GamePlay);
    if (asyncLoad) asyncLoad->allowSceneActivation = false;

    // A timed bar, not the real loading progress: 101 steps of 0.01 s.
    while (progress <= 1.0f) {
        if (engine::ui::Image* bar = image_Progress.get()) bar->fillAmount = progress;
        if (engine::ui::Text* text = text_Progress.get()) text->text = ProgressText(progress);
        progress += 0.01f;
        co_await engine::Wait(0.01);
    }

    setActive(ButtonStart, true);
    if (engine::ui::Text* text = text_Progress.get())
        if (engine::Transform* parent = text->transform().parent())
            parent->gameObject().setActive(false);
}

} // namespace Vellmora
