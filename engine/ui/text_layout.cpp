/*
 * Splits text at newlines and, given a wrap width, splits each paragraph further at the lengths
 * font::wrapLength returns. Lines are views into the caller's string, trimmed before they are
 * measured, so trailing spaces do not shift centred or right-aligned text.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace engine::ui {

namespace {
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Dropping '\r' as well keeps Windows line endings out of the drawn text.
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
} // namespace

TextLayout layoutText(std::string_view text, float pixelSize, bool bold, float wrapWidth,
                      float lineSpacing) {
    TextLayout out;
    // Set before the early return, so empty text still reports a line height, though height() is
    // 0.
    out.lineHeight = font::lineHeight(pixelSize, bold) * std::max(0.1f, lineSpacing);
    if (text.empty() || !(pixelSize > 0)) return out;
    std::size_t start = 0;
    // `<=` lets a final newline produce an empty last line: "a\n" gives two lines.
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        if (wrapWidth > 0) {
            // The body runs at least once so that blank paragraphs keep their line. A non-empty
            // paragraph needs a length above 0 from wrapLength, or the loop would not end.
            do {
                const std::size_t n = font::wrapLength(para, pixelSize, bold, wrapWidth);
                const std::string_view line = trimRight(para.substr(0, n));
                out.lines.push_back({line, font::lineWidth(line, pixelSize, bold)});
                para.remove_prefix(std::min(n, para.size()));
                // The space a line broke at does not start the next one.
                while (!para.empty() && para.front() == ' ')
                    para.remove_prefix(1);
            } while (!para.empty());
        } else {
            const std::string_view line = trimRight(para);
            out.lines.push_back({line, font::lineWidth(line, pixelSize, bold)});
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    for (const TextLine& l : out.lines)
        out.width = std::max(out.width, l.width);
    return out;
}

std::string ellipsize(std::string_view line, float pixelSize, bool bold, float maxWidth) {
    if (font::lineWidth(line, pixelSize, bold) <= maxWidth) return std::string(line);
    // Can be negative in a narrow space; `keep` then falls to 0 and the ellipsis is returned
    // alone, even if it is wider than maxWidth.
    const float room = maxWidth - font::lineWidth(kEllipsis, pixelSize, bold);
    std::size_t keep = line.size();
    while (keep > 0) {
        // Step back one whole UTF-8 character.
        --keep;
        while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80)
            --keep;
        if (font::lineWidth(line.substr(0, keep), pixelSize, bold) <= room) break;
    }
    return std::string(trimRight(line.substr(0, keep))) + std::string(kEllipsis);
}

} // namespace engine::ui
