#pragma once
// Axis-aligned rectangles for widget layout. In layout and screen space (x, y) is the
// bottom-left corner and y grows upwards; the immediate-mode overlay reads the same
// struct with (x, y) as the top-left corner and y growing downwards.
#include <algorithm>

#include "engine/math/vec.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static constexpr Rect fromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Half-open: the right and top edges belong to the neighbour.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool overlaps(const Rect& o) const {
        return o.x < xMax() && x < o.xMax() && o.y < yMax() && y < o.yMax();
    }
    /// The common part; zero-sized (not negative) when they do not overlap.
    Rect intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::max(x0, std::min(xMax(), o.xMax()));
        const float y1 = std::max(y0, std::min(yMax(), o.yMax()));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    /// Grown by `d` on every side (shrunk for negative d).
    constexpr Rect expanded(float d) const { return {x - d, y - d, width + 2 * d, height + 2 * d}; }
    constexpr Rect scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
    constexpr Rect translated(Vec2 d) const { return {x + d.x, y + d.y, width, height}; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine::ui
