#pragma once
// The parts of a frame's lighting beyond the sun, the ambient light and the lamps:
// the fill light, the exposure, the stars, and the ambient occluders near a camera.
// Gathered by the frame builder; the GL backend hands them to its shaders.
#include <cstdint>

#include "engine/math/vec.h"
#include "engine/render/quality_settings.h"

namespace engine {

struct Mat4;

struct SceneLight {
    bool hasFill = false;
    Vec3 fillDirection{0, -1, 0}; ///< the way the light travels
    Color fillColor;              ///< linear colour times intensity
    bool fillFollowsView = false;
    float exposure = 1;
    bool stars = false;
    /// The sun's shadow strength, 0 to 1.
    float shadowStrength = 1;
    bool surfaceRelief = true;
};

/// Ambient occluders packed as the shader reads them.
struct OccluderSet {
    static constexpr int kMax = 16;
    /// xyz: the box's minimum corner; w: strength, negative for a room.
    Vec4 min[kMax];
    /// xyz: the box's maximum corner; w: reach in metres.
    Vec4 max[kMax];
    int count = 0;
};

/// Fills `out` from the render settings, the lights and the quality level.
void gatherSceneLight(SceneLight& out, const QualityLevel& quality);
/// The way the fill light travels for a camera looking along `forward`.
Vec3 fillDirectionFor(const SceneLight& light, Vec3 forward);
/// The occluders that can shade what a camera at `eye` sees through `viewProjection`,
/// nearest first, at most `maxCount`.
void pickOccluders(OccluderSet& out, const Mat4& viewProjection, Vec3 eye, int maxCount);

} // namespace engine
