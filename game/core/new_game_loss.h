#pragma once
// What a new game would delete, told to the player before it happens: the menu's new
// game empties the whole save, settings included.
#include <string>

namespace Vellmora {

/// A sentence or two naming what the save holds that a new game deletes (money,
/// experience, the day, a rented shop, the settings), or empty when the save is empty
/// and there is nothing to ask about.
std::string NewGameLossText();

} // namespace Vellmora
