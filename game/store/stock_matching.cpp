#include "game/store/stock_matching.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vellmora {

namespace {

bool standsOn(engine::Vec3 product, engine::Vec3 slot) {
    const float dx = product.x - slot.x, dy = product.y - slot.y, dz = product.z - slot.z;
    return dx * dx + dy * dy + dz * dz < kSlotMatchDistanceSquared;
}

bool flag(const std::vector<std::uint8_t>& flags, std::size_t i) {
    return i < flags.size() && flags[i] != 0;
}

// The grid: cells of 1/8 unit (the scale is exact in binary), far wider than the match
// distance, so that a slot's products are nearly always in its own cell. A query looks
// at every cell the slot's neighbourhood touches, with a margin well above the match
// distance so that rounding can never leave a matching product outside.
constexpr float kCellsPerUnit = 8.0f;
constexpr float kQueryMargin = 4e-5f;

struct Cell {
    std::int64_t x = 0, y = 0, z = 0;
    auto operator<=>(const Cell&) const = default;
};

std::int64_t cellOf(float v) {
    // Far-off positions share the outermost cells; equal positions still share a cell.
    constexpr double kLimit = 4e18;
    const double c = std::floor(static_cast<double>(v * kCellsPerUnit));
    return static_cast<std::int64_t>(std::clamp(c, -kLimit, kLimit));
}

Cell cellOf(engine::Vec3 p) {
    return {cellOf(p.x), cellOf(p.y), cellOf(p.z)};
}

bool finite(engine::Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

struct Entry {
    Cell cell;
    int product = 0;
    bool operator<(const Entry& o) const {
        return cell != o.cell ? cell < o.cell : product < o.product;
    }
};

} // namespace

SlotMatch MatchSlotsByScan(const SlotMatchInput& in) {
    SlotMatch match(in.slots.size(), -1);
    std::vector<std::uint8_t> taken(in.products.size(), 0);
    for (std::size_t s = 0; s < in.slots.size(); ++s) {
        if (!flag(in.slotFree, s)) continue;
        for (std::size_t p = 0; p < in.products.size(); ++p) {
            if (taken[p] || !flag(in.productLooking, p)) continue;
            if (!standsOn(in.products[p], in.slots[s])) continue;
            match[s] = static_cast<int>(p);
            taken[p] = 1;
            break;
        }
    }
    return match;
}

SlotMatch MatchSlotsIndexed(const SlotMatchInput& in) {
    SlotMatch match(in.slots.size(), -1);
    std::vector<Entry> grid;
    grid.reserve(in.products.size());
    for (std::size_t p = 0; p < in.products.size(); ++p)
        // A product at a position that is not finite stands on no slot.
        if (flag(in.productLooking, p) && finite(in.products[p]))
            grid.push_back({cellOf(in.products[p]), static_cast<int>(p)});
    std::sort(grid.begin(), grid.end());
    std::vector<std::uint8_t> taken(in.products.size(), 0);

    for (std::size_t s = 0; s < in.slots.size(); ++s) {
        if (!flag(in.slotFree, s)) continue;
        const engine::Vec3 at = in.slots[s];
        if (!finite(at)) continue;
        const Cell lo = cellOf(at - engine::Vec3{kQueryMargin, kQueryMargin, kQueryMargin});
        const Cell hi = cellOf(at + engine::Vec3{kQueryMargin, kQueryMargin, kQueryMargin});
        int best = std::numeric_limits<int>::max();
        for (std::int64_t x = lo.x; x <= hi.x; ++x)
            for (std::int64_t y = lo.y; y <= hi.y; ++y)
                for (std::int64_t z = lo.z; z <= hi.z; ++z) {
                    const Cell cell{x, y, z};
                    auto it = std::lower_bound(grid.begin(), grid.end(), Entry{cell, -1});
                    // The cell's products in ascending order: the first that matches is
                    // the first of this cell.
                    for (; it != grid.end() && it->cell == cell && it->product < best; ++it) {
                        const auto p = static_cast<std::size_t>(it->product);
                        if (taken[p] || !standsOn(in.products[p], at)) continue;
                        best = it->product;
                        break;
                    }
                }
        if (best == std::numeric_limits<int>::max()) continue;
        match[s] = best;
        taken[static_cast<std::size_t>(best)] = 1;
    }
    return match;
}

} // namespace Vellmora
