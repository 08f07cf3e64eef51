#pragma once
// What the player sees, read the way a player reads it: the HUD's money, experience,
// clock and day, the prompt under the crosshair, the notice banner, which panels are
// open, and the texts on signs and counters. The bot decides from this, not from the
// game's fields.
#include <optional>
#include <string>
#include <string_view>

#include "app/headless_game.h"

namespace app::autopilot {

class Sight {
public:
    explicit Sight(HeadlessGame& game) : game_(game) {}

    /// The HUD's money and experience; nullopt while they are not shown.
    std::optional<int> money() const;
    std::optional<int> experience() const;
    /// The HUD's day label ("DAY 3"); nullopt while it is not shown.
    std::optional<int> day() const;
    /// The HUD's clock ("20:15") in hours (20.25); nullopt while it is not shown.
    std::optional<double> hour() const;
    /// The prompt under the crosshair (the item's name, a line break and the verb).
    std::string prompt() const;
    /// The notice banner's text while it is shown, else empty.
    std::string banner() const;
    /// Whether an object of this name is shown (active).
    bool shows(std::string_view name) const;
    /// The text on an object of this name (a label, a field, a world text).
    std::string text(std::string_view name) const;

private:
    HeadlessGame& game_;
};

/// A whole number written in `text` after an optional prefix ("$125", "DAY 4", "You have
/// 3"); nullopt when there is none or it does not fit an int.
std::optional<int> numberAfter(std::string_view text, std::string_view prefix);
/// An amount of money as the game writes it, its currency symbol first ("$125"); nullopt
/// when the text holds no whole amount.
std::optional<int> moneyIn(std::string_view text);
/// "HH:MM" in hours; nullopt when the text is not a clock.
std::optional<double> clockHours(std::string_view text);

} // namespace app::autopilot
