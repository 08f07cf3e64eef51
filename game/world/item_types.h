#pragma once
// Kinds of interactable objects and the verbs the prompt offers for them.
#include <string_view>

namespace Vellmora {

enum class ItemType {
    Door = 0,
    None = 1,
    Box = 2,
    Bed = 3,
    ItemToMaintain = 4,
    NPC = 5,
    Shop = 6,
    MoneyBag = 7,
    Seller = 8,
    Bin = 9,
    Equipment = 10,
    OldPaper = 11,
    OrderBox = 12,
    CashRegister = 13,
    PriceTag = 14,
    Banknote = 15,
    HangingSign = 16,
};

/// The verb; its name is the word the prompt shows after the item's name.
enum class InteractionType {
    Grab = 0,
    Sleep = 1,
    Carry = 2,
    Open = 3,
    Clean = 4,
    Talk = 5,
    Design = 6,
    Sit = 7,
    None = 8,
    Remove = 9,
    Interact = 10,
    Build = 11,
    Rent = 12,
    Flip = 13,
};

inline std::string_view interactionTypeName(InteractionType t) {
    switch (t) {
    case InteractionType::Grab: return "Grab";
    case InteractionType::Sleep: return "Sleep";
    case InteractionType::Carry: return "Carry";
    case InteractionType::Open: return "Open";
    case InteractionType::Clean: return "Clean";
    case InteractionType::Talk: return "Talk";
    case InteractionType::Design: return "Design";
    case InteractionType::Sit: return "Sit";
    case InteractionType::None: return "None";
    case InteractionType::Remove: return "Remove";
    case InteractionType::Interact: return "Interact";
    case InteractionType::Build: return "Build";
    case InteractionType::Rent: return "Rent";
    case InteractionType::Flip: return "Flip";
    }
    return "None";
}

/// Jobs done by holding the interaction (repair and cleaning).
inline bool isHoldToMaintain(InteractionType t) {
    return t == InteractionType::Build || t == InteractionType::Clean;
}

} // namespace Vellmora
