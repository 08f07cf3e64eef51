#pragma once
// Shared states of the game: the work mode, the control scheme, how change is given
// at the register, and what a collectable pays.
#include <string_view>

namespace Vellmora {

enum class Mode {
    Free = 0,
    InInventoryLocating = 1,
    InMechanicSelecting = 2,
    ReadingNote = 3,
    InSellerList = 4,
    HoldingForOrdering = 5,
};

enum class ControllerType { PC = 0, Mobile = 1 };

enum class GivingChangeOption { Keyboard = 0, Banknotes = 1, Both = 2 };

enum class CollactableType { Money = 0, Experience = 1 };

} // namespace Vellmora
