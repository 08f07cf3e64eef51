#pragma once
// The shop sign's colour as saved text: four numbers (red, green, blue, alpha) with
// at most three decimals, a point as separator, joined by commas: "1,0,0,1",
// "0.25,0.5,0.125,1", one third written as 0.333.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

namespace Vellmora {

/// One number with at most three decimals, no trailing zeros, halves rounded away
/// from zero on the value's exact digits.
std::string formatThreeDecimals(float value);
std::string formatSignColor(engine::Color c);

/// Reads the text back only when it splits at "," into exactly four parts that each
/// parse as a number (blanks around it, a sign, a decimal point and an exponent are
/// allowed). Parts that are not finite make the whole text unreadable. Components
/// are kept within 0 to 1.
std::optional<engine::Color> parseSignColor(std::string_view text);

} // namespace Vellmora
