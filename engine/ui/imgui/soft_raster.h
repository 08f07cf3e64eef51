#pragma once
// Turns ImGui draw data into pixels on the CPU (private). Used for screenshots and
// pixel checks of the widget layer in runs without a GPU; textures other than the
// font atlas come out as their vertex colour.
#include <cstdint>
#include <vector>

#include <imgui.h>

#include "engine/math/vec.h"

namespace engine::ui::detail {

/// RGBA8, rows top to bottom, composited over an opaque `background`.
std::vector<std::uint8_t> rasterizeDrawData(const ImDrawData& data, int width, int height,
                                            Color background, ImFontAtlas& atlas);

} // namespace engine::ui::detail
