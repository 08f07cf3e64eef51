#pragma once
// The process-wide font atlas shared by every widget context (private to the widget
// module). One atlas for all engines: building the DejaVu glyphs is the slow part of
// starting the widget layer and the glyphs never change.
#include <imgui.h>

namespace engine::ui::detail {

/// Built on first use; lives until the process ends.
ImFontAtlas& sharedFontAtlas();
/// The loaded size closest above `pixelSize` (downscaling keeps glyphs crisp).
ImFont* pickFont(float pixelSize, bool bold);

} // namespace engine::ui::detail
