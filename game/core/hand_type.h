#pragma once
#include <string_view>

namespace Vellmora {

/// What the hands hold. `Any` is only used as an item's needed hand.
enum class Hand_Type { Free = 0, Build = 1, Clean = 2, Any = 3 };

inline std::string_view handTypeName(Hand_Type h) {
    switch (h) {
    case Hand_Type::Free:
        return "Free";
    case Hand_Type::Build:
        return "Build";
    case Hand_Type::Clean:
        return "Clean";
    case Hand_Type::Any:
        return "Any";
    }
    return "Free";
}

} // namespace Vellmora
