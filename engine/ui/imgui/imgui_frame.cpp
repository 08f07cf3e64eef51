#include "engine/ui/imgui/imgui_frame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "engine/ui/imgui/font_atlas.h"
#include "engine/ui/imgui/imgui_painter.h"
#include "engine/ui/imgui/soft_raster.h"

namespace engine::ui::detail {

namespace {
/// Makes `ctx` current for a scope and puts the previous one back (several engines,
/// each with a widget module, may live side by side in tests).
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(ctx);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};
} // namespace

ImGuiFrame::ImGuiFrame() : painter_(std::make_unique<ImGuiPainter>()) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ctx_ = ImGui::CreateContext(&sharedFontAtlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to the game
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Leave the new context current when there was none, so that a renderer set up
    // afterwards finds it; otherwise keep whatever another engine is using.
    if (previous) ImGui::SetCurrentContext(previous);
}

ImGuiFrame::~ImGuiFrame() {
    if (ImGui::GetCurrentContext() == ctx_) {
        ImGui::DestroyContext(ctx_);
    } else {
        ContextScope scope(ctx_);
        ImGui::DestroyContext(ctx_);
    }
}

UiPainter& ImGuiFrame::begin(Vec2 screen, float dt, TextureBridge* bridge) {
    // The context stays current after begin(): the renderer draws GetDrawData() next.
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    screen_ = {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
    io.DisplaySize = {screen_.x, screen_.y};
    io.DeltaTime = std::isfinite(dt) && dt > 1e-5f ? dt : 1e-5f;
    io.MousePos = {-FLT_MAX, -FLT_MAX}; // widgets take input from the engine, not ImGui
    ImGui::NewFrame();
    painter_->reset(ImGui::GetBackgroundDrawList(), screen_, bridge);
    rendered_ = false;
    return *painter_;
}

void ImGuiFrame::end() {
    ImGui::SetCurrentContext(ctx_);
    ImGui::Render();
    rendered_ = true;
}

DrawStats ImGuiFrame::stats() const {
    DrawStats s;
    if (!rendered_) return s;
    ContextScope scope(ctx_);
    const ImDrawData* dd = ImGui::GetDrawData();
    if (!dd || !dd->Valid) return s;
    s.vertices = dd->TotalVtxCount;
    s.indices = dd->TotalIdxCount;
    for (int i = 0; i < dd->CmdListsCount; ++i)
        s.commands += dd->CmdLists[i]->CmdBuffer.Size;
    return s;
}

std::vector<std::uint8_t> ImGuiFrame::rasterize(Color background) const {
    if (!rendered_) return {};
    ContextScope scope(ctx_);
    return rasterizeDrawData(*ImGui::GetDrawData(), static_cast<int>(screen_.x),
                             static_cast<int>(screen_.y), background, sharedFontAtlas());
}

} // namespace engine::ui::detail
