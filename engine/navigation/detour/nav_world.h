#pragma once
// One built navigation mesh: Detour's tiled mesh, the tile cache that obstacles
// carve, and the queries on it. Private to the navigation module.
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include "engine/math/vec.h"
#include "engine/navigation/detour/geometry_soup.h"
#include "engine/navigation/detour/tile_cache_support.h"

namespace engine::navdetail {

/// What a build needs from the module settings (lengths in metres).
struct WorldParams {
    float cellSize = 0.2f, cellHeight = 0.05f;
    int tileSize = 48;
    float agentRadius = 0.3f, agentHeight = 1.8f, agentMaxClimb = 0.35f, agentMaxSlope = 45.0f;
    int maxObstacles = 1024;
};

struct WorldStats {
    int tilesX = 0, tilesZ = 0, layers = 0, polygons = 0;
};

/// A walk between two polygons: the polygon corridor and where it ends.
struct PolyRoute {
    std::vector<dtPolyRef> polys;
    dtPolyRef endRef = 0; ///< polygon of the requested end
    float target[3] = {}; ///< the requested end on the mesh
    float end[3] = {};    ///< where the corridor ends (the target unless partial)
    bool partial = false;
};

class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    /// Builds from `soup`; false (with a log line) when nothing walkable comes out or
    /// Detour refuses the sizes.
    bool build(const GeometrySoup& soup, const WorldParams& params);
    const WorldStats& stats() const { return stats_; }

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter* filter() const { return &filter_; }

    /// Obstacles, grown by the agent radius (sideways) and height (downwards). 0 when
    /// the tile cache is full. The change is in force after settle().
    dtObstacleRef addBox(Vec3 center, Vec3 halfExtents, float yawRadians);
    dtObstacleRef addCylinder(Vec3 bottomCenter, float radius, float height);
    void removeObstacle(dtObstacleRef ref);
    /// How many tile layers a box of this world footprint touches (at most 32 counted).
    int tilesTouched(Vec3 bmin, Vec3 bmax) const;

    /// Rebuilds the tiles that obstacle changes touched, until the mesh is up to date
    /// (bounded). Returns true when tiles were rebuilt (polygon references changed).
    bool settle();
    bool pendingChanges() const { return pending_; }

    /// Nearest mesh point (straight-line distance) within the box `halfExtents` around
    /// `pos`.
    bool nearest(const float* pos, const float* halfExtents, dtPolyRef& ref, float* point) const;
    /// Polygon route from a point on `startRef` to `target` on `endRef`.
    bool route(dtPolyRef startRef, const float* startPos, dtPolyRef endRef, const float* target,
               PolyRoute& out) const;
    /// The corners of a route from `startPos`, start and end included.
    void corners(const float* startPos, const PolyRoute& route, std::vector<Vec3>& out) const;

private:
    void release();
    /// Runs an obstacle request; a full request queue is settled first and retried.
    template <class Add> dtObstacleRef submit(Add add);

    WorldParams params_;
    WorldStats stats_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtTileCache* cache_ = nullptr;
    dtQueryFilter filter_;
    RleTileCompressor compressor_;
    ScratchAllocator scratch_;
    WalkableFlagsProcess process_;
    bool pending_ = false;
};

} // namespace engine::navdetail
