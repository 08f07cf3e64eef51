#pragma once
// The widget module's ImGui context and one frame of drawing into its background draw
// list (private). No ImGui window or widget is ever shown: widgets draw themselves
// with draw-list primitives, and the renderer turns ImGui::GetDrawData() into pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "engine/ui/painter.h"

struct ImGuiContext;

namespace engine::ui::detail {

class ImGuiPainter;

struct DrawStats {
    int vertices = 0;
    int indices = 0;
    int commands = 0;
};

class ImGuiFrame {
public:
    ImGuiFrame();
    ~ImGuiFrame();
    ImGuiFrame(const ImGuiFrame&) = delete;
    ImGuiFrame& operator=(const ImGuiFrame&) = delete;

    /// NewFrame for a screen of `screen` pixels; returns the painter for this frame.
    UiPainter& begin(Vec2 screen, float dt, TextureBridge* bridge);
    /// ImGui::Render(): the draw data stays valid until the next begin().
    void end();
    bool hasFrame() const { return rendered_; }
    DrawStats stats() const;
    /// The last frame rasterised on the CPU: RGBA8, rows top to bottom, over `background`.
    std::vector<std::uint8_t> rasterize(Color background) const;

private:
    ImGuiContext* ctx_ = nullptr;
    std::unique_ptr<ImGuiPainter> painter_;
    Vec2 screen_{};
    bool rendered_ = false;
};

} // namespace engine::ui::detail
