#pragma once
// What every pressable widget shares: whether it reacts at all, and the tint that
// shows it is hovered, pressed or disabled.
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Graphic;

/// Multiplied into the target graphic's colour; above 1 brightens.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{1.12f, 1.12f, 1.12f, 1};
    Color pressed{0.82f, 0.82f, 0.82f, 1};
    Color disabled{0.7f, 0.7f, 0.7f, 0.55f};
};

/// A mix-in for widget components (not a component itself).
class Selectable : public PointerDownHandler, public PointerUpHandler, public HoverHandler {
public:
    Selectable() = default;
    /// Copies keep the settings; hover and press state start fresh.
    Selectable(const Selectable& o)
        : colors(o.colors), targetGraphic(o.targetGraphic), interactable_(o.interactable_) {}
    Selectable& operator=(const Selectable&) = delete;

    ColorBlock colors;
    /// The graphic the state tint applies to; empty: the graphics on the same object.
    /// It must be on this object or beneath it.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool isHovered() const { return hovered_; }
    /// Held down by at least one pointer.
    bool isPressed() const { return presses_ > 0; }
    Color stateTint() const;

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;

protected:
    /// Call from onDisable: a hidden widget must not come back pressed.
    void resetSelectionState() {
        presses_ = 0;
        hovered_ = false;
    }

private:
    bool interactable_ = true;
    bool hovered_ = false;
    int presses_ = 0;
};

} // namespace engine::ui
