/*
 * Works out the world-space box around an occluder that may be turned or scaled, and keeps the
 * component in the RenderRegistry while it is enabled.
 */
#include "engine/render/ambient_occluder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/render_registry.h"

namespace engine {

void AmbientOccluder::worldBox(Vec3& min, Vec3& max) const {
    const Mat4& m = transform().localToWorldMatrix();
    const Vec3 c = m.transformPoint(center);
    Vec3 e{0, 0, 0};
    const Vec3 h = size * 0.5f;
    // Each world half extent sums the absolute contributions of the three local axes. Half sizes
    // of 1 turned 45 degrees about y give 0.707 + 0.707 = 1.414 along x.
    for (int row = 0; row < 3; ++row) {
        const float r = std::fabs(m.at(row, 0)) * std::fabs(h.x) +
                        std::fabs(m.at(row, 1)) * std::fabs(h.y) +
                        std::fabs(m.at(row, 2)) * std::fabs(h.z);
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = r;
    }
    min = c - e;
    max = c + e;
}

void AmbientOccluder::onEnable() {
    RenderRegistry::instance().add(*this);
}

void AmbientOccluder::onDisable() {
    RenderRegistry::instance().remove(*this);
}

} // namespace engine
