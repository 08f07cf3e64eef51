#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along a track.
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/style.h"

namespace engine::ui {

class Slider : public Graphic, public Selectable, public DragHandler {
public:
    Slider() { color = palette().accent; } // `color` fills the track up to the value
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values snap to integers.
    bool wholeNumbers = false;
    Color trackColor = palette().track;
    Color knobColor = palette().knob;

    Event<float> onValueChanged;

    float value() const { return clampValue(value_); }
    /// Clamps (and rounds for wholeNumbers); fires onValueChanged when it changes.
    /// Non-finite values are refused.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    /// The part of the rectangle the knob's centre travels along, screen pixels.
    Rect trackRect(const Rect& rect) const;

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void onDisable() override { resetSelectionState(); }
    void draw(UiPainter& painter, const DrawArgs& args) const override;

private:
    float clampValue(float v) const;
    void setFromPointer(Vec2 screen);
    float value_ = 0.0f;
};

} // namespace engine::ui
