#pragma once
// A demo canvas with one of everything in the game's look: the HUD (money and
// experience chips, bars, crosshair and prompt, banner, floating money notice), a shop
// panel with tabs and a scrolling list, a settings panel, a name field with colour
// buttons, and the touch controls. Used by the look test and for screenshots.
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace testing_support {

engine::ui::Canvas& buildUiDemo(engine::Scene& scene);

/// Writes RGBA rows (top to bottom) as a binary PPM (the alpha is dropped).
bool writePpm(const char* path, const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace testing_support
