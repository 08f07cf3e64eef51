#pragma once
// The few UTF-8 steps text entry needs.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

/// Code points in `s` (continuation bytes are not counted).
inline std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

/// Byte length of the sequence that starts with `lead` (1 for stray bytes).
inline std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// Removes the last code point; false when `s` was empty.
inline bool popBack(std::string& s) {
    if (s.empty()) return false;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    s.erase(i);
    return true;
}

} // namespace engine::ui::utf8
