#pragma once
// Matching saved products to shelf slots by position, as the start-up does once the
// store has been rebuilt: each free slot, in order, takes the first product still
// looking for a slot that stands on it (within 0.00001 units). Only positions and
// flags go in, so the index and the plain scan can be compared on the same input.
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace Vellmora {

struct SlotMatchInput {
    std::vector<engine::Vec3> slots;
    /// Whether each slot may take a product (it is free).
    std::vector<std::uint8_t> slotFree;
    std::vector<engine::Vec3> products;
    /// Whether each product is looking for a slot (available and on none).
    std::vector<std::uint8_t> productLooking;
};

/// For each slot, the index of the product it takes, or -1.
using SlotMatch = std::vector<int>;

/// Squared distance under which a product stands on a slot.
inline constexpr float kSlotMatchDistanceSquared = 1e-10f;

/// Every slot against every product, in order: the reference.
SlotMatch MatchSlotsByScan(const SlotMatchInput& input);
/// The same assignment through a grid of the products' positions.
SlotMatch MatchSlotsIndexed(const SlotMatchInput& input);

} // namespace Vellmora
