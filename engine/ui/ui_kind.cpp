#include "engine/ui/ui_kind.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine::ui::kind {

std::uint32_t of(const Component& c) {
    // A handful of component types exist; a linear scan over type_info addresses beats
    // hashing. A type seen through two type_info objects merely gets two entries.
    static std::vector<std::pair<const std::type_info*, std::uint32_t>> cache;
    const std::type_info* t = &typeid(c);
    for (const auto& [type, bits] : cache)
        if (type == t) return bits;
    std::uint32_t bits = 0;
    if (dynamic_cast<const Graphic*>(&c)) bits |= kGraphic;
    if (dynamic_cast<const RectTransform*>(&c)) bits |= kRectTransform;
    if (dynamic_cast<const LinearLayout*>(&c)) bits |= kLayout;
    if (dynamic_cast<const ScrollRect*>(&c)) bits |= kScroll;
    if (dynamic_cast<const RectMask*>(&c)) bits |= kMask;
    if (dynamic_cast<const Outline*>(&c)) bits |= kOutline;
    if (dynamic_cast<const Selectable*>(&c)) bits |= kSelectable;
    if (dynamic_cast<const Canvas*>(&c)) bits |= kCanvas;
    cache.emplace_back(t, bits);
    return bits;
}

} // namespace engine::ui::kind
