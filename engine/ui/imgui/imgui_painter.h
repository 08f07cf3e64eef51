/*
 * Records one frame of widget drawing into a borrowed draw list. ImGuiFrame::begin() calls reset()
 * with the new frame's background list, and the shapes that follow append to it in call order,
 * later ones on top. Callers work in pixels with y up from the bottom edge; pt() and corners()
 * convert to ImGui's y down, using the height given to reset().
 */
#pragma once
// UiPainter onto an ImGui draw list (private to the widget module).
#include <imgui.h>

#include "engine/render/texture.h"
#include "engine/ui/painter.h"

namespace engine::ui::detail {

class ImGuiPainter final : public UiPainter {
public:
    /// Starts drawing into `list` for a screen of `screen` pixels; `bridge` may be null
    /// (no GPU: textures are skipped).
    void reset(ImDrawList* list, Vec2 screen, TextureBridge* bridge);

    Vec2 screenSize() const override { return screen_; }
    void fillRect(const Rect& r, Color c, float radius) override;
    void fillRectGradient(const Rect& r, Color top, Color bottom) override;
    void strokeRect(const Rect& r, Color c, float radius, float thickness) override;
    void shadow(const Rect& r, float radius, float blur, Color c) override;
    void fillCircle(Vec2 centre, float radius, Color c) override;
    void strokeCircle(Vec2 centre, float radius, Color c, float thickness) override;
    void polyline(const Vec2* points, int count, Color c, float thickness, bool closed) override;
    void fillConvex(const Vec2* points, int count, Color c) override;
    bool fan(Vec2 centre, Vec2 centreUv, const Vec2* rim, const Vec2* rimUv, int count,
             const Texture* texture, Color c) override;
    bool image(const Rect& r, const Texture& texture, Vec2 uvMin, Vec2 uvMax, Color c,
               float radius) override;
    bool imageQuad(const Vec2 corners[4], const Texture& texture, const Vec2 uvs[4],
                   Color c) override;
    void text(Vec2 topLeft, std::string_view s, float pixelSize, bool bold, Color c) override;
    void pushClip(const Rect& r) override;
    void popClip() override;

private:
    // On a 600 px high screen, y = 100 becomes 500.
    ImVec2 pt(Vec2 p) const { return {p.x, screen_.y - p.y}; }
    // The flip swaps the vertical edges, so yMax() gives the smaller y: a rect at y = 100 with
    // height 50 on a 600 px screen spans 450 to 500.
    void corners(const Rect& r, ImVec2& min, ImVec2& max) const {
        min = {r.x, screen_.y - r.yMax()};
        max = {r.xMax(), screen_.y - r.y};
    }
    ImTextureID textureId(const Texture& t) const;

    // Not owned; each reset() replaces it.
    ImDrawList* list_ = nullptr;
    Vec2 screen_{};
    TextureBridge* bridge_ = nullptr;
};

ImU32 toImColor(Color c);

} // namespace engine::ui::detail
