#pragma once
// What a player does in the town, played through the headless game's verbs.
#include <string>

#include "app/headless_game.h"

namespace testing_support {

/// A money bag the game remembers once collected, a short walk from where a new game
/// starts, and what it holds.
inline constexpr const char* kNearBag = "MoneyBag_6";
inline constexpr int kNearBagAmount = 150;

/// Walks up to the money bag and picks it up with the interact input; true when the
/// bag is gone.
inline bool collectBag(app::HeadlessGame& game, const char* bag = kNearBag) {
    if (!game.walkTo(bag) || !game.interact(bag)) return false;
    game.step(2);
    return game.find(bag) == nullptr;
}

} // namespace testing_support
