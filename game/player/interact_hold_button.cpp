/*
 * Turns a touch into a hold on the player, following one finger from press to release and tinting
 * the button meanwhile.
 */
#include "game/player/interact_hold_button.h"

#include "engine/ui/image.h"
#include "game/player/hero_player_script.h"

namespace Vellmora {

void InteractHoldButton::onPointerDown(const engine::ui::PointerEventData& e) {
    // A second finger is ignored, so restColor_ is never overwritten with the tinted colour.
    if (pointer_ != kNoPointer) return;
    pointer_ = e.pointerId;
    if (engine::ui::Image* img = targetImage.get()) {
        restColor_ = img->color;
        img->color = engine::ui::tinted(restColor_, pressedTint);
    }
    if (HeroPlayerScript* p = HeroPlayerScript::Instance.get()) p->PointerDown();
}

void InteractHoldButton::onPointerUp(const engine::ui::PointerEventData& e) {
    if (e.pointerId == pointer_) end();
}

void InteractHoldButton::onDisable() {
    if (pointer_ != kNoPointer) end();
}

// Clearing the pointer first makes a later onDisable() do nothing.
void InteractHoldButton::end() {
    pointer_ = kNoPointer;
    if (engine::ui::Image* img = targetImage.get()) img->color = restColor_;
    if (HeroPlayerScript* p = HeroPlayerScript::Instance.get()) p->PointerUp();
}

} // namespace Vellmora
