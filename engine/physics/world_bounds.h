#pragma once
// An axis-aligned box in world space (metres), e.g. the extent of a collider.
#include <algorithm>

#include "engine/math/vec.h"

namespace engine {

struct WorldBounds {
    Vec3 min{};
    Vec3 max{};

    static WorldBounds fromCenterExtents(Vec3 center, Vec3 extents) {
        return {center - extents, center + extents};
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    /// Half the size on each axis.
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    bool intersects(const WorldBounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

} // namespace engine
