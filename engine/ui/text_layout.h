#pragma once
// Breaking text into lines for drawing: explicit line breaks, word wrap within a width,
// and an ellipsis for lines that must be cut.
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextLine {
    std::string_view text; ///< points into the laid-out string
    float width = 0;       ///< pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0; ///< pixels between line tops
    float width = 0;      ///< widest line, pixels
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

/// Lines of `text` at `pixelSize`; with `wrapWidth` > 0 long lines break at spaces to
/// fit. `text` must outlive the result.
TextLayout layoutText(std::string_view text, float pixelSize, bool bold, float wrapWidth,
                      float lineSpacing = 1.0f);

/// `line` cut so that it plus "…" fits in `maxWidth` pixels (unchanged when it fits).
std::string ellipsize(std::string_view line, float pixelSize, bool bold, float maxWidth);

} // namespace engine::ui
