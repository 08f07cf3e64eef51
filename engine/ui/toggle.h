#pragma once
// An on/off control drawn as a switch (settings) or a check box.
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/style.h"

namespace engine::ui {

class Toggle : public Graphic, public Selectable, public PointerClickHandler {
public:
    enum class Look { Switch, Checkbox };

    Toggle() { color = palette().accent; } // `color` is the "on" colour
    Look look = Look::Switch;
    Color offColor = palette().track;
    Color knobColor = palette().knob;

    Event<bool> onValueChanged;

    bool isOn() const { return on_; }
    /// Fires onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { on_ = on; }

    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override { resetSelectionState(); }
    void draw(UiPainter& painter, const DrawArgs& args) const override;

private:
    bool on_ = false;
    mutable float knob_ = -1.0f; ///< shown knob position 0..1, eases towards the state
};

} // namespace engine::ui
