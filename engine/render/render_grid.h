#pragma once
// A loose grid over the ground plane for culling what is drawn. Each item sits in the
// cell that holds its centre and the cell's box grows to hold its items' spheres, so a
// view tests cells first and items only in the cells its edges cut. Items wider than a
// cell share one list that every view tests item by item. The grid has no edge: cells
// exist where items are.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/frustum.h"

namespace engine {

class RenderGrid {
public:
    struct Entry {
        Vec3 centre;
        float radius;
        std::uint32_t item;
    };

    /// `cellSize` in metres (at least 0.5).
    explicit RenderGrid(float cellSize = 4.0f);

    /// Places item `item` (any number; the grid keeps one entry per number) or moves it.
    void set(std::uint32_t item, Vec3 centre, float radius);
    void erase(std::uint32_t item);
    /// Item `from` is called `to` from now on (`to` is not in the grid).
    void renumber(std::uint32_t from, std::uint32_t to);
    bool contains(std::uint32_t item) const;
    std::size_t size() const { return count_; }

    /// Shrinks the boxes of cells whose items moved or left; call before culling.
    void tidy();

    /// Calls `visit(const Entry* begin, const Entry* end, bool wholeInside)` for every
    /// cell that `f` sees some of; with `wholeInside` the cell's items need no test.
    template <class Visit> void cull(const Frustum& f, Visit&& visit) const {
        for (const Cell& c : cells_) {
            if (c.entries.empty()) continue;
            const Frustum::Side side = c.wide ? Frustum::Side::Crossing : f.box(c.lo, c.hi);
            if (side == Frustum::Side::Outside) continue;
            visit(c.entries.data(), c.entries.data() + c.entries.size(),
                  side == Frustum::Side::Inside);
        }
    }

private:
    struct Cell {
        Vec3 lo, hi;
        bool wide = false;  ///< the list of items wider than a cell: never culled as a whole
        bool stale = false; ///< its box may be larger than its items need
        std::vector<Entry> entries;
    };
    struct Where {
        std::int32_t cell = -1;
        std::uint32_t index = 0;
    };
    std::uint32_t cellFor(Vec3 centre, float radius);
    void grow(Cell& c, Vec3 centre, float radius);
    void detach(Where& w);

    float size_;
    std::vector<Cell> cells_;
    std::unordered_map<std::uint64_t, std::uint32_t> byKey_;
    std::vector<Where> where_;
    std::vector<std::uint32_t> stale_;
    std::size_t count_ = 0;
};

} // namespace engine
