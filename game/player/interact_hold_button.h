#pragma once
// The touch Interact button: holding it keeps the player interacting (the player
// repeats the interaction every frame while it is held), releasing it stops.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_events.h"
#include "game/engine_types.h"

namespace Vellmora {

class InteractHoldButton : public engine::Component,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
public:
    /// Tinted while held, so that the thumb feels the press.
    engine::Ref<engine::ui::Image> targetImage;
    engine::Color pressedTint{0.75f, 0.75f, 0.75f, 1.0f};

    void onPointerDown(const engine::ui::PointerEventData& e) override;
    void onPointerUp(const engine::ui::PointerEventData& e) override;
    /// A button hidden under the finger never hears it lift: the hold ends here.
    void onDisable() override;

    bool isHeld() const { return pointer_ != kNoPointer; }

private:
    static constexpr int kNoPointer = -1000;
    int pointer_ = kNoPointer;
    engine::Color restColor_ = engine::Color::white();
    void end();
};

} // namespace Vellmora
