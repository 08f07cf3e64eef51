#include "game/core/shop_name_text.h"

namespace Vellmora {

namespace {

/// Decodes one UTF-8 sequence at `i`; a malformed one gives 0xFFFD and skips one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t len = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
        len = 2, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        len = 3, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        len = 4, cp = lead & 0x07;
    else {
        ++i;
        return 0xFFFD;
    }
    if (i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

bool printable(char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;      // C0 controls, DEL
    if (c >= 0x80 && c <= 0x9F) return false;     // C1 controls
    if (c == 0x2028 || c == 0x2029) return false; // line and paragraph separators
    if (c == 0xFFFD || c == 0xFEFF) return false; // bad bytes, byte-order mark
    return true;
}

} // namespace

std::string CleanShopName(std::string_view text) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < text.size() && count < kShopNameMaxLength;) {
        const std::size_t from = i;
        const char32_t c = nextCodePoint(text, i);
        if (!printable(c)) continue;
        out.append(text.substr(from, i - from));
        ++count;
    }
    return out;
}

} // namespace Vellmora
