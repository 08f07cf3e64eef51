#pragma once
// The root of a widget tree drawn over the screen. Its children's units are scaled
// from a reference resolution so that a layout made for 1920x1080 reads the same on a
// 1280x720 phone and a large desktop window.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine::ui {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    /// Canvases draw in ascending order; the highest gets the pointer first.
    int sortOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    /// 0 follows the width ratio, 1 the height ratio, in between a blend of the two
    /// (in log space, so that 2x wider and 2x narrower are symmetric).
    float matchWidthOrHeight = 0.5f;
    /// Pixels per unit in ConstantPixelSize mode.
    float constantScaleFactor = 1.0f;

    /// Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The canvas area in canvas units (screen size / scale factor).
    Vec2 size() const;

    /// scale = 2^lerp(log2(w / refW), log2(h / refH), match); 1 for unusable input.
    static float scaleFor(Vec2 screen, Vec2 reference, float match);

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine::ui
