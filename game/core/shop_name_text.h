#pragma once
// The shop's name as the sign shows it: one line of printable characters, short
// enough to fit the board above the entrance.
#include <string>
#include <string_view>

namespace Vellmora {

/// Most characters (code points) a shop name may have: what the sign board holds at
/// a size that still reads from across the street.
inline constexpr int kShopNameMaxLength = 20;

/// Keeps the printable characters of `text` (drops control characters, line and
/// paragraph separators and bytes that are not UTF-8) and cuts it after
/// kShopNameMaxLength characters. Used on typed names and on names read from a save.
std::string CleanShopName(std::string_view text);

} // namespace Vellmora
