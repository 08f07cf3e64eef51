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

/// Cells are packed into one key, 21 bits an axis: a store 130 km across. Places beyond
/// that (only a damaged save puts anything there) go to a list searched one by one.
constexpr std::int64_t kCellRange = std::int64_t{1} << 20;

struct Cell {
    std::int64_t x = 0, y = 0, z = 0;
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

bool packable(const Cell& c) {
    const auto in = [](std::int64_t v) { return v >= -kCellRange && v < kCellRange; };
    return in(c.x) && in(c.y) && in(c.z);
}

std::uint64_t keyOf(const Cell& c) {
    const auto bits = [](std::int64_t v) { return static_cast<std::uint64_t>(v + kCellRange); };
    return bits(c.x) << 42 | bits(c.y) << 21 | bits(c.z);
}

bool finite(engine::Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

/// The products of each cell, in ascending order, behind an open-addressed table of the
/// cells' keys: built in one pass, looked up in constant time.
class ProductGrid {
public:
    explicit ProductGrid(std::size_t products) : next_(products, -1) {
        std::size_t capacity = 16;
        int bits = 4;
        while (capacity < products * 2) {
            capacity <<= 1;
            ++bits;
        }
        slots_.assign(capacity, Bucket{});
        mask_ = capacity - 1;
        shift_ = 64 - bits;
    }

    /// Adds products in ascending order: each cell's list stays ascending.
    void add(std::uint64_t key, int product) {
        Bucket& b = find(key);
        if (b.head < 0) {
            b.key = key;
            b.head = product;
        } else {
            next_[static_cast<std::size_t>(b.tail)] = product;
        }
        b.tail = product;
    }

    /// The first product of the cell, or -1.
    int first(std::uint64_t key) const {
        const Bucket& b = const_cast<ProductGrid*>(this)->find(key);
        return b.head >= 0 && b.key == key ? b.head : -1;
    }
    int after(int product) const { return next_[static_cast<std::size_t>(product)]; }

private:
    struct Bucket {
        std::uint64_t key = 0;
        int head = -1, tail = -1;
    };
    Bucket& find(std::uint64_t key) {
        // The top bits of the product, where every bit of the key has had its say.
        std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
        while (slots_[i].head >= 0 && slots_[i].key != key)
            i = (i + 1) & mask_;
        return slots_[i];
    }
    std::vector<Bucket> slots_;
    std::vector<int> next_;
    std::size_t mask_ = 0;
    int shift_ = 60;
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
    ProductGrid grid(in.products.size());
    std::vector<int> far; // ascending
    for (std::size_t p = 0; p < in.products.size(); ++p) {
        // A product at a position that is not finite stands on no slot.
        if (!flag(in.productLooking, p) || !finite(in.products[p])) continue;
        const Cell c = cellOf(in.products[p]);
        if (packable(c))
            grid.add(keyOf(c), static_cast<int>(p));
        else
            far.push_back(static_cast<int>(p));
    }
    std::vector<std::uint8_t> taken(in.products.size(), 0);
    const engine::Vec3 margin{kQueryMargin, kQueryMargin, kQueryMargin};

    for (std::size_t s = 0; s < in.slots.size(); ++s) {
        if (!flag(in.slotFree, s)) continue;
        const engine::Vec3 at = in.slots[s];
        if (!finite(at)) continue;
        const Cell lo = cellOf(at - margin);
        const Cell hi = cellOf(at + margin);
        int best = std::numeric_limits<int>::max();
        const auto consider = [&](int p) {
            if (p >= best || taken[static_cast<std::size_t>(p)]) return false;
            if (!standsOn(in.products[static_cast<std::size_t>(p)], at)) return false;
            best = p;
            return true;
        };
        bool edge = false;
        for (std::int64_t x = lo.x; x <= hi.x; ++x)
            for (std::int64_t y = lo.y; y <= hi.y; ++y)
                for (std::int64_t z = lo.z; z <= hi.z; ++z) {
                    const Cell cell{x, y, z};
                    if (!packable(cell)) {
                        edge = true;
                        continue;
                    }
                    // A cell's products are in ascending order: its first match is its least.
                    for (int p = grid.first(keyOf(cell)); p >= 0 && p < best; p = grid.after(p))
                        if (consider(p)) break;
                }
        if (edge)
            for (int p : far)
                if (consider(p)) break;
        if (best == std::numeric_limits<int>::max()) continue;
        match[s] = best;
        taken[static_cast<std::size_t>(best)] = 1;
    }
    return match;
}

} // namespace Vellmora
