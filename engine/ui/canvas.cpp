/*
 * Turns the screen size into a pixels-per-unit scale for a widget tree and keeps the canvas
 * registered with the UI module while it is enabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

namespace {
Vec2 screen() {
    const Engine* e = Engine::currentOrNull();
    return e ? e->screenSize() : Vec2{1280, 720};
}
} // namespace

float Canvas::scaleFor(Vec2 s, Vec2 ref, float match) {
    // The comparisons are negated as a group so that NaN fails them too. Zero or negative sizes
    // must not reach log2.
    if (!(s.x > 0 && s.y > 0 && ref.x > 0 && ref.y > 0) || !std::isfinite(match) || !s.finite() ||
        !ref.finite())
        return 1.0f;
    // A 3840x1080 screen against 1920x1080 gives lw = 1 and lh = 0, so match 0.5 yields 2^0.5,
    // about 1.41.
    const float lw = std::log2(s.x / ref.x);
    const float lh = std::log2(s.y / ref.y);
    return std::exp2(lerp(lw, lh, match));
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 && std::isfinite(constantScaleFactor) ? constantScaleFactor
                                                                             : 1.0f;
    return scaleFor(screen(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    return screen() / scaleFactor();
}

void Canvas::onEnable() {
    if (UiModule* m = UiModule::find()) m->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiModule* m = UiModule::find()) m->removeCanvas(*this);
}

} // namespace engine::ui
