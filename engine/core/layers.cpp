/*
 * Keeps one process-wide table of 32 layer names, filled with the built-in ones on first use, and
 * looks it up in both directions. mask() builds on nameToLayer().
 */
#include "engine/core/layers.h"

#include <array>

namespace engine::Layers {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
} // namespace

void define(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int nameToLayer(std::string_view name) {
    // The lowest index wins for a duplicate name. An empty query gives -1 instead of matching an
    // unnamed layer.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view layerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    // The view points into the table, so renaming this layer with define() invalidates it.
    return names()[static_cast<std::size_t>(layer)];
}

LayerMask mask(std::initializer_list<std::string_view> list) {
    LayerMask m;
    for (std::string_view n : list) {
        const int l = nameToLayer(n);
        if (l >= 0) m = m | LayerMask::of(l);
    }
    return m;
}

} // namespace engine::Layers
