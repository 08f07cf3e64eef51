#pragma once
// Immediate-mode drawing for components' onOverlay(): textures and rectangles placed
// in GUI pixels (origin top-left, y down) each frame, optionally rotated. What is
// drawn lands above every canvas in the same frame.
//
// rotateAroundPivot() changes the matrix for every later call of the frame (it
// accumulates, and a positive angle turns clockwise on screen). The matrix starts as
// the identity each frame; restore it when done (Overlay::MatrixScope), otherwise the
// next component's drawing is turned too.
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace engine::ui {

/// Affine map of GUI points: x' = a x + c y + tx, y' = b x + d y + ty.
struct GuiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// `this` after `first`: (A * B).apply(p) == A.apply(B.apply(p)).
    GuiMatrix operator*(const GuiMatrix& first) const;
    /// Turn by `degrees` (clockwise on a y-down screen) about `pivot`.
    static GuiMatrix rotation(float degrees, Vec2 pivot);
    bool operator==(const GuiMatrix&) const = default;
};

/// One recorded drawTexture or drawRect.
struct OverlayQuad {
    Vec2 corners[4];    ///< GUI pixels: top-left, top-right, bottom-right, bottom-left
    Vec2 uvs[4];        ///< texture coordinates of those corners (origin bottom-left)
    TexturePtr texture; ///< empty for a plain rectangle
    Color color = Color::white();
};

/// The frame's overlay state, owned by the widget module.
class OverlayRecorder {
public:
    void beginFrame();
    void endFrame() { repaint_ = false; }
    bool repainting() const { return repaint_; }

    void drawTexture(const Rect& gui, const TexturePtr& texture, Color tint);
    void drawRect(const Rect& gui, Color color);
    void rotateAroundPivot(float degrees, Vec2 pivot);

    const GuiMatrix& matrix() const { return matrix_; }
    void setMatrix(const GuiMatrix& m) { matrix_ = m; }
    const std::vector<OverlayQuad>& quads() const { return quads_; }

private:
    OverlayQuad quad(const Rect& gui) const;
    GuiMatrix matrix_;
    std::vector<OverlayQuad> quads_;
    bool repaint_ = false;
};

} // namespace engine::ui

namespace engine::Overlay {

enum class EventType { None, Repaint };

/// Repaint while components' onOverlay() runs, None otherwise.
EventType currentEvent();
inline bool isRepaint() {
    return currentEvent() == EventType::Repaint;
}

/// `texture` stretched over `guiRect` (GUI pixels, top-left origin), tinted.
void drawTexture(const ui::Rect& guiRect, const TexturePtr& texture, Color tint = Color::white());
void drawRect(const ui::Rect& guiRect, Color color);
/// Turns everything drawn later in the frame by `degrees` about `pivot` (GUI pixels).
void rotateAroundPivot(float degrees, Vec2 pivot);
ui::GuiMatrix matrix();
void setMatrix(const ui::GuiMatrix& m);
/// A GUI point through the current matrix.
Vec2 transformPoint(Vec2 guiPoint);

/// Restores the matrix it found when it goes out of scope.
class MatrixScope {
public:
    MatrixScope() : saved_(matrix()) {}
    ~MatrixScope() { setMatrix(saved_); }
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;

private:
    ui::GuiMatrix saved_;
};

} // namespace engine::Overlay
