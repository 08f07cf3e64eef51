#pragma once
// What widget roles a component plays, remembered per dynamic type (internal to the
// widget module). The per-frame tree walk asks this for every component; asking
// dynamic_cast each time was most of the frame's cost.
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine::ui::kind {

enum Bits : std::uint32_t {
    kGraphic = 1u << 0,
    kRectTransform = 1u << 1,
    kLayout = 1u << 2,
    kScroll = 1u << 3,
    kMask = 1u << 4,
    kOutline = 1u << 5,
    kSelectable = 1u << 6,
    kCanvas = 1u << 7,
};

/// The roles of `c`'s dynamic type.
std::uint32_t of(const Component& c);

/// The first live-or-not component of `g` with role `bit`, as T (T must be the
/// Component-derived class that role names).
template <class T> T* first(const GameObject& g, std::uint32_t bit) {
    for (const auto& c : g.components())
        if (of(*c) & bit) return static_cast<T*>(c.get());
    return nullptr;
}

} // namespace engine::ui::kind
