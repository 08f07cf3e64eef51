#pragma once
// Parts of building fronts and roofs, placed in a building's frame: the frame's origin
// is the middle of the footprint at ground level, its +z points out of the front and
// its x runs along the front. A Face is one outer wall of that frame.
#include "content/town/blocks.h"
#include "content/town/town_plan.h"

namespace Vellmora::town {

/// A building's frame in the world.
struct Frame {
    engine::Vec3 center; ///< middle of the footprint, at ground level
    float yaw = 0;       ///< degrees; 0 when the front faces north
    float width = 0;     ///< along the front
    float depth = 0;     ///< front to back
};
Frame frameOf(const Building& b);
/// The yaw that turns north (+z) into the side named.
float yawOf(Facing facing);

/// One outer wall: `yaw` turns the frame's +z into the wall's outward normal and
/// `offset` is the wall's distance from the frame's origin.
struct Face {
    float yaw = 0;
    float offset = 0;
    /// Frame position of a point `u` along the wall (the frame's x on the front), `v`
    /// up and `n` out of it.
    engine::Vec3 at(float u, float v, float n) const;
    /// A size given as (along, up, out) in frame axes.
    engine::Vec3 size(float along, float up, float out) const;
};
inline Face frontFace(float width, float depth) {
    (void)width;
    return {0, depth * 0.5f};
}
inline Face backFace(float width, float depth) {
    (void)width;
    return {180, depth * 0.5f};
}
inline Face rightFace(float width, float depth) {
    (void)depth;
    return {90, width * 0.5f};
}
inline Face leftFace(float width, float depth) {
    (void)depth;
    return {270, width * 0.5f};
}

struct WindowLook {
    engine::MaterialPtr frame;
    /// Null for a frame round a real opening (the pane is the caller's).
    engine::MaterialPtr glass;
    bool sill = false;
    /// Shutters on both sides (null: none).
    engine::MaterialPtr shutters;
};

/// The shared window mesh (frame and sill: sub-mesh 0, pane: sub-mesh 1).
engine::MeshPtr windowMesh(bool sill);
/// A window of `w` x `h` metres whose bottom edge is `bottom` above the ground.
void addWindow(Blocks& b, engine::Transform* frame, const Face& face, float u, float bottom,
               float w, float h, const WindowLook& look);
/// Door jambs and lintels: their width on the face and how far they stand out of it.
inline constexpr float kDoorJambWidth = 0.14f;
inline constexpr float kDoorJambDepth = 0.07f;
/// Jambs and a lintel round an opening of `w` x `h` standing on `bottom`.
void addDoorFrame(Blocks& b, engine::Transform* frame, const Face& face, float u, float bottom,
                  float w, float h, engine::MaterialPtr trim);
/// A pitched roof on walls `eaves` high: gables in the wall's material, two roof slabs
/// overhanging the walls. Returns the ridge's height above the eaves.
float addGableRoof(Blocks& b, engine::Transform* frame, float width, float depth, float eaves,
                   engine::MaterialPtr wall, engine::MaterialPtr roof, float pitchDegrees = 30.0f);

} // namespace Vellmora::town
