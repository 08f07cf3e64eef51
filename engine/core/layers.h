#pragma once
// Layers (0 to 31) and masks of them. Layer 0 is "Default".
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t bits = 0;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t b) : bits(b) {}
    static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask none() { return LayerMask(0); }
    static constexpr LayerMask of(int layer) { return LayerMask(1u << layer); }
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr LayerMask without(int layer) const { return LayerMask(bits & ~(1u << layer)); }
    constexpr bool operator==(const LayerMask&) const = default;
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
/// Names a layer (content does this for its own layers).
void define(int layer, std::string name);
/// The index of a named layer, or -1.
int nameToLayer(std::string_view name);
std::string_view layerToName(int layer);
/// Mask of the named layers; unknown names are ignored.
LayerMask mask(std::initializer_list<std::string_view> names);
} // namespace Layers

} // namespace engine
