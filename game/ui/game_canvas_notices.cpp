// The HUD's status line, bars, prompts, hints, banner, money notice and effects.
#include <cstdint>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/hero_player_script.h"
#include "game/ui/game_canvas.h"
#include "game/world/item_script.h"

namespace Vellmora {

namespace {

// A reference that resolves to no text is skipped, so callers pass the HUD fields without checking
// them first.
void setText(const engine::Ref<engine::ui::Text>& t, std::string s) {
    if (engine::ui::Text* text = t.get()) text->text = std::move(s);
}

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->setActive(on);
}

// Searches the subtree of each direct child in order and returns the first text found. Starting at
// the children keeps a text on the panel object itself from being picked; null means no child has
// one.
engine::ui::Text* childText(engine::GameObject& panel) {
    for (engine::Transform* child : panel.transform().children())
        if (auto* t = child->gameObject().getComponentInChildren<engine::ui::Text>(true)) return t;
    return nullptr;
}

} // namespace

// Without the manager the shown numbers stay as they are, because its starting amounts are the
// fallback for a key that was not stored yet.
void GameCanvas::UpdateStatus() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (!gm) return;
    // The store is the truth; the defaults are the manager's starting amounts.
    setText(Text_Money,
            std::to_string(engine::Prefs::getInt(Keys::Money, gm->StartingMoneyAmount)));
    setText(Text_Experience,
            std::to_string(engine::Prefs::getInt(Keys::Experience, gm->StartingExperienceAmount)));
}

void GameCanvas::OnEconomyChanged(const EconomyChange& change) {
    UpdateStatus();
    Show_SpendGet(change.amount);
}

// The sign picks both colour and prefix: 40 shows as a green "+40", -250 as a red "-250". Zero
// leaves the text, its colour and the panel's active state alone, yet the panel's animation is
// still played.
void GameCanvas::Show_SpendGet(int amount) {
    engine::GameObject* panel = Panel_SpendGetNotification.get();
    if (amount != 0) {
        if (engine::ui::Text* t = Text_SpendGetNotification.get()) {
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

// Fills the bar with the share of health left, so 30 of 120 gives 0.25. The negated comparison
// turns away a zero or negative total and also NaN, and the bar then keeps its last fill.
void GameCanvas::UpdateHealth() {
    HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    engine::ui::Image* bar = Image_Health.get();
    if (!player || !bar || !(player->TotalHealth > 0)) return;
    bar->fillAmount = player->Health / player->TotalHealth;
}

void GameCanvas::UpdateStamina() {
    HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    engine::ui::Image* bar = Image_Stamina.get();
    if (!player || !bar || !(player->TotalStamina > 0)) return;
    bar->fillAmount = player->Stamina / player->TotalStamina;
}

// An empty message means the prompt is built from the item: its name, a line break and, unless the
// interaction type is None, the type's name. On PC the key's name goes before that in brackets. A
// message that is not empty replaces the whole prompt.
void GameCanvas::Show_Warning(ItemScript& item, const std::string& message) {
    std::string prompt;
    if (message.empty()) {
        prompt = item.Name + "\n";
        if (item.interactionType != InteractionType::None) {
            if (!isPC()) {
                prompt += interactionTypeName(item.interactionType);
            } else {
                const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
                const engine::KeyCode key = gm ? gm->InteractingKey : engine::KeyCode::None;
                prompt += "(";
                prompt += engine::keyName(key);
                prompt += ") ";
                prompt += interactionTypeName(item.interactionType);
            }
        }
    } else {
        prompt = message;
    }
    // The touch button comes on whatever the prompt says, even for type None. An item with a
    // CashRegister leaves the button as it was instead of switching it off.
    if (!isPC() && !item.getComponent<CashRegister>()) setActive(Button_Interact, true);
    setText(Text_Info, std::move(prompt));
}

// An empty result means there is no crosshair or it has no rectangle, which a caller could not
// tell from a real centre at (0, 0).
std::optional<engine::Vec2> GameCanvas::CrosshairCentre() const {
    if (const engine::GameObject* cross = Crosshair.get())
        if (const auto* rt = cross->getComponent<engine::ui::RectTransform>())
            return rt->screenRect().center();
    return std::nullopt;
}

void GameCanvas::Show_WarningShort(const std::string& message) {
    setText(Text_Info, message);
}

// The text is cleared on both schemes; the rest concerns the touch button only. While the player
// holds a box the button stays on. Otherwise it goes, and the held flag is reset with it so that
// the player is not left marked as pressing a hidden button.
void GameCanvas::Hide_Warning() {
    setText(Text_Info, "");
    if (isPC()) return;
    HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    if (player && player->isHoldingBox) return;
    setActive(Button_Interact, false);
    if (player) player->isButtonInteractHeld = false;
}

void GameCanvas::ShowHint(const std::string& text) {
    startRoutine(HintRoutine(text));
}

// The text is taken by value because the routine outlives the call to ShowHint: a reference could
// dangle after the first wait. The hint appears after 0.25 seconds and is cleared at about 3.25,
// through Hide_Warning, so on touch the interact button can go with it.
engine::Routine GameCanvas::HintRoutine(std::string text) {
    co_await engine::Wait(0.25);
    Show_WarningShort(text);
    co_await engine::Wait(3.0);
    Hide_Warning();
}

// Despite its name, textID is put on the banner as it stands; nothing here looks it up.
void GameCanvas::Show_Warning_Not(const std::string& textID, bool isPositive) {
    ShowWarningPanel(textID, isPositive);
}

void GameCanvas::ShowWarningPanel(const std::string& text, bool isPositive) {
    engine::GameObject* panel = Panel_WarningPanel.get();
    if (panel) {
        // Off and on again: the appearance animation starts over.
        panel->setActive(false);
        panel->setActive(true);
        if (engine::ui::Text* t = childText(*panel)) t->text = text;
        if (auto* img = panel->getComponent<engine::ui::Image>())
            img->color = isPositive ? color_positive : color_negative;
    }
    // The earlier banner's timer must stop first, or it would close the new one too soon. With
    // banners at 0 and 1.5 seconds, the second closes at 3.5 and not at 2.0.
    stopRoutine(i);
    i = startRoutine(BannerClose());
}

engine::Routine GameCanvas::BannerClose() {
    co_await engine::Wait(2.0);
    Hide_Warning_Not();
}

// Also empties the text, so the panel does not keep the old message while hidden.
void GameCanvas::Hide_Warning_Not() {
    engine::GameObject* panel = Panel_WarningPanel.get();
    if (!panel) return;
    panel->setActive(false);
    if (engine::ui::Text* t = childText(*panel)) t->text.clear();
}

// A grabbing key named "G" gives "G TO GRAB" on PC; touch has no key to name. Without the manager
// the name of KeyCode::None is used.
void GameCanvas::Show_GrabbingHint() {
    if (isPC()) {
        const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
        std::string s(engine::keyName(gm ? gm->GrabbingKey : engine::KeyCode::None));
        setText(Text_GrabHint, s + " TO GRAB");
    } else {
        setText(Text_GrabHint, "GRAB");
    }
    if (engine::ui::Text* t = Text_GrabHint.get()) t->gameObject().setActive(true);
}

void GameCanvas::Hide_GrabbingHint() {
    if (engine::ui::Text* t = Text_GrabHint.get()) t->gameObject().setActive(false);
}

void GameCanvas::Show_Blood_Effect() {
    engine::GameObject* blood = Image_Sprite_Blood.get();
    if (!blood) return;
    blood->setActive(true);
    if (auto* anim = blood->getComponent<engine::Animation>()) anim->play("BloodEffect");
    startRoutine(BloodRoutine());
}

// The image goes off one second after the effect starts, whatever the length of the clip.
engine::Routine GameCanvas::BloodRoutine() {
    co_await engine::Wait(1.0);
    setActive(Image_Sprite_Blood, false);
}

void GameCanvas::ShowCrosshair() {
    setActive(Crosshair, true);
}

// An empty clip name plays the animation's default clip. The eyelid object is switched on first
// and is left on when the clip ends.
void GameCanvas::PlayEyelids(const std::string& clip) {
    engine::GameObject* eyes = image_Blinking.get();
    if (!eyes) return;
    eyes->setActive(true);
    if (auto* anim = eyes->getComponent<engine::Animation>()) {
        if (clip.empty())
            anim->play();
        else
            anim->play(clip);
    }
}

// Unlike PlayEyelids, this does not switch the eyelid object on; it only starts the default clip.
void GameCanvas::Blink() {
    if (engine::GameObject* eyes = image_Blinking.get())
        if (auto* anim = eyes->getComponent<engine::Animation>()) anim->play();
}

} // namespace Vellmora
