/*
 * Builds the prompt text and chooses the glyph beside it from the control scheme and from what the
 * item offers. The class keeps no state: everything is written to the canvas passed in.
 * Interaction prompts, short hints and hiding share Text_Info and the two glyph pictures, so the
 * latest call wins. A timed hint runs as a routine on the canvas and shows and hides itself
 * through the canvas's own methods. The grab hint has a text of its own and is not touched by the
 * others.
 */
#include "game/ui/panels/hud_prompts.h"

#include "engine/core/engine.h"
#include "engine/input/key_code.h"
#include "engine/ui/rect_transform.h"
#include "game/checkout/cash_register.h"
#include "game/player/hero_player_script.h"
#include "game/ui/game_canvas.h"
#include "game/ui/panels/panel_helpers.h"
#include "game/world/item_script.h"

namespace Vellmora {

using panels::keyboardScheme;
using panels::setActive;
using panels::setText;

namespace {

/// The glyph before the prompt: the key cap, the touch button's picture, or none.
void showGlyph(GameCanvas& hud, bool keyCap, bool touchButton) {
    setActive(hud.Image_PromptKey, keyCap);
    setActive(hud.Image_PromptTouch, touchButton);
}

} // namespace

// An empty message means the prompt is built from the item. An item named "Door" with the action
// "Open" and the key "E" gives "Door", then "(E) Open" on the next line; on touch the second line
// is just "Open". A message that is not empty replaces all of this and shows no glyph.
void HudPrompts::Show_Warning(GameCanvas& hud, ItemScript& item, const std::string& message) {
    std::string prompt;
    const bool offersAction = message.empty() && item.interactionType != InteractionType::None;
    // On touch the register is worked on its own screen, not with the interact button.
    const bool touchButton = !keyboardScheme() && !item.getComponent<CashRegister>();
    if (message.empty()) {
        prompt = item.Name + "\n";
        if (item.interactionType != InteractionType::None) {
            if (!keyboardScheme()) {
                prompt += interactionTypeName(item.interactionType);
            } else {
                const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
                // gm can be null here, because keyboardScheme() is also true without a manager.
                const engine::KeyCode key = gm ? gm->InteractingKey : engine::KeyCode::None;
                prompt += "(";
                prompt += engine::keyName(key);
                prompt += ") ";
                prompt += interactionTypeName(item.interactionType);
                setText(hud.Text_PromptKey, std::string(engine::keyName(key)));
            }
        }
    } else {
        prompt = message;
    }
    // The button depends on the scheme and the register alone, so it also comes up with a plain
    // message; its glyph needs an action on offer as well.
    if (touchButton) setActive(hud.Button_Interact, true);
    showGlyph(hud, offersAction && keyboardScheme(), offersAction && touchButton);
    setText(hud.Text_Info, std::move(prompt));
}

std::optional<engine::Vec2> HudPrompts::CrosshairCentre(const GameCanvas& hud) const {
    if (const engine::GameObject* cross = hud.Crosshair.get())
        if (const auto* rt = cross->getComponent<engine::ui::RectTransform>())
            return rt->screenRect().center();
    return std::nullopt;
}

void HudPrompts::Show_WarningShort(GameCanvas& hud, const std::string& message) {
    showGlyph(hud, false, false);
    setText(hud.Text_Info, message);
}

void HudPrompts::Hide_Warning(GameCanvas& hud) {
    showGlyph(hud, false, false);
    setText(hud.Text_Info, "");
    if (keyboardScheme()) return;
    HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    // While a box is held, the touch button stays up and its held flag is left alone.
    if (player && player->isHoldingBox) return;
    setActive(hud.Button_Interact, false);
    // Cleared along with the button, so that a press does not outlast the button it began on.
    if (player) player->isButtonInteractHeld = false;
}

void HudPrompts::ShowHint(GameCanvas& hud, const std::string& text) {
    hud.startRoutine(HintRoutine(hud, text));
}

// The text is taken by value because the routine outlives the call that started it. The hint
// appears 0.25 s after the start and is hidden at 3.25 s.
engine::Routine HudPrompts::HintRoutine(GameCanvas& hud, std::string text) {
    co_await engine::Wait(0.25);
    hud.Show_WarningShort(text);
    co_await engine::Wait(3.0);
    hud.Hide_Warning();
}

void HudPrompts::Show_GrabbingHint(GameCanvas& hud) {
    if (keyboardScheme()) {
        const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
        std::string s(engine::keyName(gm ? gm->GrabbingKey : engine::KeyCode::None));
        setText(hud.Text_GrabHint, s + " TO GRAB");
    } else {
        setText(hud.Text_GrabHint, "GRAB");
    }
    if (engine::ui::Text* t = hud.Text_GrabHint.get()) t->gameObject().setActive(true);
}

void HudPrompts::Hide_GrabbingHint(GameCanvas& hud) {
    if (engine::ui::Text* t = hud.Text_GrabHint.get()) t->gameObject().setActive(false);
}

} // namespace Vellmora
