/*
 * Records textured and plain quads for one frame. The free functions in Overlay refuse non-finite
 * input, look up the widget module's recorder and forward to it. The recorder puts corners through
 * the current matrix as each quad is added, so later matrix changes leave earlier quads alone.
 * Quads stay readable after endFrame(), until the next beginFrame() clears them and resets the
 * matrix.
 */
#include "engine/ui/overlay.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

// The translation of `m` passes through this matrix's linear part before tx and ty are added,
// because `m` acts first.
GuiMatrix GuiMatrix::operator*(const GuiMatrix& m) const {
    GuiMatrix r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.tx = a * m.tx + c * m.ty + tx;
    r.ty = b * m.tx + d * m.ty + ty;
    return r;
}

// For 90 degrees about (10, 0), tx is 10 and ty is -10, so (11, 0) maps to (10, 1), while the
// pivot itself stays put.
GuiMatrix GuiMatrix::rotation(float degrees, Vec2 p) {
    const float rad = degrees * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    GuiMatrix r;
    r.a = cs;
    r.b = sn;
    r.c = -sn;
    r.d = cs;
    // Translate the pivot to the origin, turn, translate back.
    r.tx = p.x - (cs * p.x - sn * p.y);
    r.ty = p.y - (sn * p.x + cs * p.y);
    return r;
}

void OverlayRecorder::beginFrame() {
    quads_.clear();
    matrix_ = {};
    repaint_ = true;
}

OverlayQuad OverlayRecorder::quad(const Rect& g) const {
    OverlayQuad q;
    q.corners[0] = matrix_.apply({g.x, g.y});
    q.corners[1] = matrix_.apply({g.x + g.width, g.y});
    q.corners[2] = matrix_.apply({g.x + g.width, g.y + g.height});
    q.corners[3] = matrix_.apply({g.x, g.y + g.height});
    // The top of the picture is v = 1 (texture rows run bottom to top).
    q.uvs[0] = {0, 1};
    q.uvs[1] = {1, 1};
    q.uvs[2] = {1, 0};
    q.uvs[3] = {0, 0};
    return q;
}

void OverlayRecorder::drawTexture(const Rect& g, const TexturePtr& texture, Color tint) {
    // A quad with an empty texture stands for a plain rectangle, so recording one here would paint
    // a solid block of the tint.
    if (!texture) return;
    OverlayQuad q = quad(g);
    q.texture = texture;
    q.color = tint;
    quads_.push_back(std::move(q));
}

void OverlayRecorder::drawRect(const Rect& g, Color color) {
    OverlayQuad q = quad(g);
    q.color = color;
    quads_.push_back(std::move(q));
}

void OverlayRecorder::rotateAroundPivot(float degrees, Vec2 pivot) {
    // The new turn goes on the left and acts after what is already there. The pivot is therefore a
    // point in final GUI pixels, not in the already turned space.
    matrix_ = GuiMatrix::rotation(degrees, pivot) * matrix_;
}

} // namespace engine::ui

namespace engine::Overlay {

namespace {
bool valid(const ui::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}
// Returns null without the module, so each caller must check. The warning is given once only, as
// these calls may come every frame.
ui::OverlayRecorder* recorder() {
    ui::UiModule* m = ui::UiModule::find();
    if (!m) {
        static bool warned = false;
        if (!warned) log::warn("ui: Overlay used without the widget module (installUi)");
        warned = true;
        return nullptr;
    }
    return &m->overlayRecorder();
}
} // namespace

EventType currentEvent() {
    const ui::OverlayRecorder* r = recorder();
    return r && r->repainting() ? EventType::Repaint : EventType::None;
}

void drawTexture(const ui::Rect& g, const TexturePtr& texture, Color tint) {
    if (!valid(g)) {
        log::warn("ui: Overlay::drawTexture refused a non-finite rectangle");
        return;
    }
    if (ui::OverlayRecorder* r = recorder()) r->drawTexture(g, texture, tint);
}

void drawRect(const ui::Rect& g, Color color) {
    if (!valid(g)) {
        log::warn("ui: Overlay::drawRect refused a non-finite rectangle");
        return;
    }
    if (ui::OverlayRecorder* r = recorder()) r->drawRect(g, color);
}

void rotateAroundPivot(float degrees, Vec2 pivot) {
    if (!std::isfinite(degrees) || !pivot.finite()) {
        log::warn("ui: Overlay::rotateAroundPivot refused a non-finite angle or pivot");
        return;
    }
    if (ui::OverlayRecorder* r = recorder()) r->rotateAroundPivot(degrees, pivot);
}

// Gives the identity when there is no module, so transformPoint() then returns its input
// unchanged.
ui::GuiMatrix matrix() {
    const ui::OverlayRecorder* r = recorder();
    return r ? r->matrix() : ui::GuiMatrix{};
}

void setMatrix(const ui::GuiMatrix& m) {
    if (ui::OverlayRecorder* r = recorder()) r->setMatrix(m);
}

Vec2 transformPoint(Vec2 p) {
    return matrix().apply(p);
}

} // namespace engine::Overlay
