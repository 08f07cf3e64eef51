#pragma once
// The price panel of one product kind: the selling price, judged against the buying
// price, raised, lowered and saved. Play stops while it is open.
#include <optional>
#include <string>

namespace Vellmora {

class GameCanvas;
class SellableObject;

class PricePanel {
public:
    void Show(GameCanvas& hud, const std::string& productName);
    void Increase(GameCanvas& hud);
    void Decrease(GameCanvas& hud);
    /// Stores the price in the field, shows it on every level of that kind and closes.
    void Save(GameCanvas& hud);
    /// Closes without storing anything.
    void Cancel(GameCanvas& hud);

    /// The whole number a price field holds: digits with an optional leading minus,
    /// held at the ends of int; none for anything else (an empty field).
    static std::optional<int> ParsePrice(const std::string& text);
    /// Digits a price field accepts: up to a price of 9,999,999.
    static constexpr int kMaxDigits = 7;

private:
    void Close(GameCanvas& hud);
};

} // namespace Vellmora
