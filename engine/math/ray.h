#pragma once
#include "engine/math/vec.h"

namespace engine {

/// A half-line from `origin` along `direction` (unit length when built with make()).
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
    static Ray make(Vec3 origin, Vec3 direction) { return {origin, direction.normalized()}; }
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

} // namespace engine
