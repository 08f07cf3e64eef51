/*
 * Keeps spheres in a hash of ground-plane cells so that culling can judge whole cells by their
 * boxes. Cell 0 is the wide list, made in the constructor; the others are made on demand and stay
 * even when empty. An item's record and its entry point at each other, so every move updates both.
 * Boxes grow at once but shrink only in tidy(), so before it a box may be larger than its items
 * need.
 */
#include "engine/render/render_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// Rounds down, not towards zero: with size 4, v = -1 gives cell -1 and v = 1 gives cell 0. The
// clamp comes before the cast because a float beyond the integer's range has no defined
// conversion.
std::int32_t cellCoord(float v, float size) {
    // Far-away (or huge) coordinates share the outermost cells instead of overflowing.
    const float c = std::floor(v / size);
    return static_cast<std::int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
}
} // namespace

RenderGrid::RenderGrid(float cellSize) : size_(std::max(cellSize, 0.5f)) {
    Cell wide;
    wide.wide = true;
    cells_.push_back(std::move(wide));
}

std::uint32_t RenderGrid::cellFor(Vec3 c, float r) {
    if (!(r <= size_)) return 0; // wide items, and NaN radii, go to the list tested one by one
    const auto x = static_cast<std::uint32_t>(cellCoord(c.x, size_));
    const auto z = static_cast<std::uint32_t>(cellCoord(c.z, size_));
    // Both halves are unsigned by now, so a negative z cannot spread its sign bits over x: cell
    // (-1, 2) gives 0xFFFFFFFF00000002.
    const std::uint64_t key = (static_cast<std::uint64_t>(x) << 32) | z;
    auto [it, added] = byKey_.try_emplace(key, static_cast<std::uint32_t>(cells_.size()));
    if (added) {
        Cell cell;
        cell.lo = {kInf, kInf, kInf};
        cell.hi = {-kInf, -kInf, -kInf};
        cells_.push_back(std::move(cell));
    }
    return it->second;
}

void RenderGrid::grow(Cell& c, Vec3 p, float r) {
    c.lo = {std::min(c.lo.x, p.x - r), std::min(c.lo.y, p.y - r), std::min(c.lo.z, p.z - r)};
    c.hi = {std::max(c.hi.x, p.x + r), std::max(c.hi.y, p.y + r), std::max(c.hi.z, p.z + r)};
}

// Swap-remove: the last entry fills the gap and its record is corrected, so taking A from [A, B,
// C] leaves [C, B] with C at index 0.
void RenderGrid::detach(Where& w) {
    Cell& c = cells_[static_cast<std::size_t>(w.cell)];
    Entry& slot = c.entries[w.index];
    if (w.index + 1 != c.entries.size()) {
        slot = c.entries.back();
        where_[slot.item].index = w.index;
    }
    c.entries.pop_back();
    if (!c.stale && !c.wide) {
        c.stale = true;
        stale_.push_back(static_cast<std::uint32_t>(w.cell));
    }
    w = {};
    --count_;
}

void RenderGrid::set(std::uint32_t item, Vec3 centre, float radius) {
    if (item >= where_.size()) where_.resize(item + 1);
    // Comes before any Cell reference is taken, since a new cell may reallocate cells_.
    const std::uint32_t cell = cellFor(centre, radius);
    Where& w = where_[item];
    if (w.cell == static_cast<std::int32_t>(cell)) {
        Cell& c = cells_[cell];
        c.entries[w.index].centre = centre;
        c.entries[w.index].radius = radius;
        if (!c.wide) {
            grow(c, centre, radius);
            // The old sphere may have been what held the box out.
            if (!c.stale) {
                c.stale = true;
                stale_.push_back(cell);
            }
        }
        return;
    }
    if (w.cell >= 0) detach(w);
    Cell& c = cells_[cell];
    w.cell = static_cast<std::int32_t>(cell);
    w.index = static_cast<std::uint32_t>(c.entries.size());
    c.entries.push_back({centre, radius, item});
    if (!c.wide) grow(c, centre, radius);
    ++count_;
}

void RenderGrid::erase(std::uint32_t item) {
    if (item < where_.size() && where_[item].cell >= 0) detach(where_[item]);
}

void RenderGrid::renumber(std::uint32_t from, std::uint32_t to) {
    if (from == to || from >= where_.size() || where_[from].cell < 0) return;
    if (to >= where_.size()) where_.resize(to + 1);
    // May move the entry of `from` into the gap when both share a cell, so the record of `from` is
    // copied only afterwards.
    if (where_[to].cell >= 0) detach(where_[to]);
    where_[to] = where_[from];
    where_[from] = {};
    cells_[static_cast<std::size_t>(where_[to].cell)].entries[where_[to].index].item = to;
}

bool RenderGrid::contains(std::uint32_t item) const {
    return item < where_.size() && where_[item].cell >= 0;
}

void RenderGrid::tidy() {
    for (std::uint32_t i : stale_) {
        Cell& c = cells_[i];
        c.stale = false;
        c.lo = {kInf, kInf, kInf};
        c.hi = {-kInf, -kInf, -kInf};
        for (const Entry& e : c.entries)
            grow(c, e.centre, e.radius);
    }
    stale_.clear();
}

} // namespace engine
