#pragma once
// A pressable area: fires onClick when a pointer goes down and up on it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Component, public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    /// What a tap does, from code: fires onClick when the button is interactable and
    /// active. Returns whether it fired.
    bool press();

    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override { resetSelectionState(); }
};

} // namespace engine::ui
