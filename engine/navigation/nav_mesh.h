#pragma once
// Path queries against the navigation mesh of the loaded scenes.
//
// The mesh is built by the navigation module (navigation_module.h) from every
// enabled NavMeshGeometry when a scene has loaded; obstacles carve it at run time.
#include <optional>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete, ///< the path ends at the requested target
    Partial,  ///< the target cannot be reached: the path ends as close to it as it can
    Invalid,  ///< no path (no mesh, or an end point is not near the mesh)
};

/// A walkable route as straight segments between corners.
struct NavMeshPath {
    /// World positions on the mesh; the first is the start, the last the end.
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    void clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
    /// Sum of the segment lengths, in metres.
    float length() const;
};

namespace NavMesh {

/// Finds a path between two points near the mesh (each within the module's snap
/// distance). Returns true for a complete or a partial path; false (path Invalid)
/// when there is no mesh, an end is off the mesh, or an input is not finite.
/// Obstacle changes made earlier in the frame are respected.
bool calculatePath(Vec3 from, Vec3 to, NavMeshPath& path);

/// The closest point of the mesh to `point` within `maxDistance` metres, if any.
std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);

/// A navigation mesh exists (a scene with geometry has been built).
bool hasMesh();

} // namespace NavMesh

} // namespace engine
