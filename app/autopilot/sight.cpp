/*
 * Turns the texts of on-screen labels into numbers. Each numeric reading in Sight fetches its
 * label through game_ and passes it to a parser built on wholeNumber, so malformed text gives
 * nullopt, not a partial value. Nothing is cached: every call asks the game again.
 */
#include "app/autopilot/sight.h"

#include <cctype>
#include <charconv>

namespace app::autopilot {

namespace {

std::string_view trimmed(std::string_view s) {
    // The cast matters: isspace is undefined for negative char values, which non-ASCII bytes can
    // be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::optional<int> wholeNumber(std::string_view s) {
    s = trimmed(s);
    if (s.empty()) return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both checks are needed: ec catches overflow and missing digits, the end pointer catches
    // leftovers, so "12a" is refused, not read as 12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

std::optional<int> numberAfter(std::string_view text, std::string_view prefix) {
    text = trimmed(text);
    if (!text.starts_with(prefix)) return std::nullopt;
    return wholeNumber(text.substr(prefix.size()));
}

std::optional<double> clockHours(std::string_view text) {
    text = trimmed(text);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto h = wholeNumber(text.substr(0, colon));
    const auto m = wholeNumber(text.substr(colon + 1));
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) return std::nullopt;
    // Dividing by 60.0 keeps the fraction: "6:45" gives 6 + 0.75 = 6.75.
    return *h + *m / 60.0;
}

std::optional<int> moneyIn(std::string_view text) {
    // The currency symbol, then the amount.
    while (!text.empty() && !std::isdigit(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // A minus sign before the first digit is skipped too, so the result is never negative.
    return wholeNumber(text);
}

std::optional<int> Sight::money() const {
    // The temporary string outlives the parse, and the result holds no view into it.
    return wholeNumber(text("Text_Money"));
}

std::optional<int> Sight::experience() const {
    return wholeNumber(text("Text_Experience"));
}

std::optional<int> Sight::day() const {
    return numberAfter(text("Text_Day"), "DAY ");
}

std::optional<double> Sight::hour() const {
    return clockHours(text("Text_Time"));
}

std::string Sight::prompt() const {
    return text("Text_Info");
}

std::string Sight::banner() const {
    return text("Text_Warning");
}

bool Sight::shows(std::string_view name) const {
    return game_.find(name) != nullptr;
}

std::string Sight::text(std::string_view name) const {
    return game_.text(name);
}

} // namespace app::autopilot
