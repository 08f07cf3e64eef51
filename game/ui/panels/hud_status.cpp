/*
 * Copies the game's figures into the HUD's widgets and starts its short effects. Nothing is cached
 * or watched here: money and experience are read from the saved preferences, health and stamina
 * from the player, at the moment of the call. Whoever changes one of these values therefore has to
 * call the matching update afterwards. A missing widget or player is skipped, and what was on
 * screen stays.
 */
#include "game/ui/panels/hud_status.h"

#include <cstdint>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/core/saturating.h"
#include "game/core/saved_keys.h"
#include "game/player/hero_player_script.h"
#include "game/ui/game_canvas.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

using panels::setActive;
using panels::setText;

// Without a manager the texts keep their last values, since the defaults come from it.
void HudStatus::UpdateStatus(GameCanvas& hud) {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (!gm) return;
    // The store is the truth, held to what the game can produce, as the manager reads it;
    // the defaults are the manager's starting amounts.
    setText(hud.Text_Money, std::to_string(sat::money(
                                engine::Prefs::getInt(Keys::Money, gm->StartingMoneyAmount))));
    setText(hud.Text_Experience, std::to_string(sat::experience(engine::Prefs::getInt(
                                     Keys::Experience, gm->StartingExperienceAmount))));
}

// An amount of 250 shows a green "+250", and -50 a red "-50". An amount of 0 writes no text and
// does not switch the panel on, but still starts the animation.
void HudStatus::Show_SpendGet(GameCanvas& hud, int amount) {
    engine::GameObject* panel = hud.Panel_SpendGetNotification.get();
    if (amount != 0) {
        if (engine::ui::Text* t = hud.Text_SpendGetNotification.get()) {
            if (amount > 0) {
                t->color = engine::Color{0, 1, 0, 1};
                t->text = "+" + std::to_string(amount);
            } else {
                // The magnitude in 64 bits: the most negative int has no int opposite.
                t->color = engine::Color{1, 0, 0, 1};
                t->text = "-" + std::to_string(-static_cast<std::int64_t>(amount));
            }
        }
        if (panel) panel->setActive(true);
    }
    if (panel)
        if (auto* anim = panel->getComponent<engine::Animation>()) anim->play();
}

void HudStatus::UpdateHealth(GameCanvas& hud) {
    HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    engine::ui::Image* bar = hud.Image_Health.get();
    // A total that is not above zero leaves the bar as it was, so the division below never has a
    // zero divisor. The fraction is not clamped here.
    if (!player || !bar || !(player->TotalHealth > 0)) return;
    bar->fillAmount = player->Health / player->TotalHealth;
}

void HudStatus::UpdateStamina(GameCanvas& hud) {
    HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    engine::ui::Image* bar = hud.Image_Stamina.get();
    if (!player || !bar || !(player->TotalStamina > 0)) return;
    bar->fillAmount = player->Stamina / player->TotalStamina;
}

void HudStatus::ShowCrosshair(GameCanvas& hud) {
    setActive(hud.Crosshair, true);
}

// Switches the eyelids on before playing, which Blink does not do. An empty clip name starts the
// animation without naming a clip.
void HudStatus::PlayEyelids(GameCanvas& hud, const std::string& clip) {
    engine::GameObject* eyes = hud.image_Blinking.get();
    if (!eyes) return;
    eyes->setActive(true);
    if (auto* anim = eyes->getComponent<engine::Animation>()) {
        if (clip.empty())
            anim->play();
        else
            anim->play(clip);
    }
}

void HudStatus::Blink(GameCanvas& hud) {
    if (engine::GameObject* eyes = hud.image_Blinking.get())
        if (auto* anim = eyes->getComponent<engine::Animation>()) anim->play();
}

void HudStatus::Show_Blood_Effect(GameCanvas& hud) {
    engine::GameObject* blood = hud.Image_Sprite_Blood.get();
    if (!blood) return;
    blood->setActive(true);
    if (auto* anim = blood->getComponent<engine::Animation>()) anim->play("BloodEffect");
    // The picture goes off by this timer, 1 s after the start, and not by the end of the clip.
    hud.startRoutine(BloodRoutine(hud));
}

engine::Routine HudStatus::BloodRoutine(GameCanvas& hud) {
    co_await engine::Wait(1.0);
    setActive(hud.Image_Sprite_Blood, false);
}

} // namespace Vellmora
