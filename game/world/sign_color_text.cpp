/*
 * Converts the sign's colour to saved text and back. formatSignColor writes each component through
 * formatThreeDecimals, which rounds on decimal digits held in a string instead of by float
 * arithmetic. parseSignColor splits at the commas, has parseNumber check each part against a
 * strict grammar, and clamps the results. One bad part rejects the whole text, so a caller gets
 * four usable components or nothing.
 */
#include "game/world/sign_color_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Vellmora {

std::string formatThreeDecimals(float value) {
    // parseNumber refuses these words, so a colour with a component that is not finite can be
    // written but not read back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The float's exact decimal digits: a float has at most 149 fractional binary
    // digits, so 160 decimals print it exactly.
    const double exact = static_cast<double>(value);
    // The largest float has 39 digits before the point; with the point, 160 decimals and the
    // terminator that makes 201 bytes.
    char buf[512];
    // Formatted without its sign, so the rounding below works on the magnitude alone and is the
    // same for negative values.
    std::snprintf(buf, sizeof buf, "%.160f", std::fabs(exact));
    std::string digits(buf);
    const auto dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string frac = digits.substr(dot + 1);
    // Round to three decimals, half away from zero, on the exact digits.
    std::string kept = frac.substr(0, 3);
    // The fourth decimal alone decides, as the digits are exact. 0.0625 keeps "062", sees a 5 and
    // becomes 0.063.
    const bool roundUp = frac.size() > 3 && frac[3] >= '5';
    std::string number = whole + kept; // fixed point, three decimals
    if (roundUp) {
        int i = static_cast<int>(number.size()) - 1;
        while (i >= 0) {
            if (number[static_cast<std::size_t>(i)] == '9') {
                number[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++number[static_cast<std::size_t>(i)];
                break;
            }
        }
        // All digits were nines, so the carry needs a new leading place: 9.9996 gives "9999", then
        // "0000", then "10000", which splits into "10" and "000" and ends as "10".
        if (i < 0) number.insert(number.begin(), '1');
    }
    whole = number.substr(0, number.size() - 3);
    kept = number.substr(number.size() - 3);
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    // Strip leading zeros of the whole part but keep one digit.
    const auto nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    std::string out = whole;
    if (!kept.empty()) out += "." + kept;
    const bool isZero = out == "0";
    // A negative value that rounds to nothing loses its sign: -0.0004 is written as "0", not "-0".
    if (value < 0 && !isZero) out.insert(out.begin(), '-');
    return out;
}

std::string formatSignColor(engine::Color c) {
    return formatThreeDecimals(c.r) + "," + formatThreeDecimals(c.g) + "," +
           formatThreeDecimals(c.b) + "," + formatThreeDecimals(c.a);
}

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

/// Strict number: optional blanks, sign, digits with an optional point (at least one
/// digit), optional exponent, optional blanks. Nothing else.
std::optional<float> parseNumber(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n && isBlank(s[i])) ++i;
    while (n > i && isBlank(s[n - 1])) --n;
    std::string_view t = s.substr(i, n - i);
    if (t.empty()) return std::nullopt;
    std::size_t k = 0;
    if (t[k] == '+' || t[k] == '-') ++k;
    std::size_t digits = 0;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k, ++digits;
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k, ++digits;
    }
    // Digits on either side of the point are enough, so ".5" and "5." pass while "." and "-" do
    // not.
    if (digits == 0) return std::nullopt;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        std::size_t expDigits = 0;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over rejects the part, as in "0.5x". Checking the form first also keeps out
    // "nan", "inf" and hexadecimal, which strtof would accept.
    if (k != t.size()) return std::nullopt;
    // strtof needs a terminated string, and a view into the middle of the colour text has no
    // terminator at its end.
    const std::string owned(t);
    const float v = std::strtof(owned.c_str(), nullptr);
    // A well-formed number can still overflow: "1e999" becomes infinity and is refused.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

std::optional<engine::Color> parseSignColor(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                            : comma - start));
        // The last part is stored before leaving, even when empty: "1,0,0," gives four parts and
        // then fails in parseNumber on the empty one.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 4) return std::nullopt;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        const auto p = parseNumber(parts[static_cast<std::size_t>(i)]);
        if (!p) return std::nullopt;
        // Out of range is corrected, not refused: "2,-1,0.5,1" reads as 1, 0, 0.5, 1.
        v[i] = std::clamp(*p, 0.0f, 1.0f);
    }
    return engine::Color{v[0], v[1], v[2], v[3]};
}

} // namespace Vellmora
