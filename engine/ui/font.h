#pragma once
// Text metrics of the widget fonts (DejaVu Sans, regular and bold). Works without a
// window or GPU: the glyphs are rasterised on the CPU the first time they are needed.
#include <cstddef>
#include <string_view>

namespace engine::ui::font {

/// Width in pixels of one line of UTF-8 text drawn `pixelSize` pixels tall.
float lineWidth(std::string_view text, float pixelSize, bool bold);
/// Distance in pixels between two baselines at `pixelSize`.
float lineHeight(float pixelSize, bool bold);
/// Bytes of `text` that fit on one line `maxWidth` pixels wide, breaking after a space
/// where one exists; at least one character so that a narrow box cannot stall wrapping.
std::size_t wrapLength(std::string_view text, float pixelSize, bool bold, float maxWidth);
/// False when the DejaVu files were missing and the built-in fallback font is used.
bool haveDejaVu();

} // namespace engine::ui::font
