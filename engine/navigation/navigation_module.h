#pragma once
// The navigation module: builds the navigation mesh of a loaded scene, carves it
// with obstacles and moves the agents' crowd once per frame.
//
// The mesh is built when a scene has loaded (sceneLoaded): by then every object is
// awake and enabled, so geometry spawned or placed by components' onAwake/onEnable is
// part of it and "enabled" means what it says. Agents and obstacles enabled while the
// scene loaded are queued and placed by that same build, before the first frame;
// query the mesh from onStart on. Headless: the backend is the real one (Recast and
// Detour), nothing needs a device. Same inputs give the same mesh, paths and moves.
#include <memory>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class NavMeshAgent;
class NavMeshGeometry;
class NavMeshObstacle;

namespace navdetail {
class Backend;
}

/// Agent dimensions the mesh is built for, and how the module works. Lengths in metres.
struct NavigationSettings {
    float agentRadius = 0.3f;    ///< the mesh keeps this far from walls and obstacles
    float agentHeight = 1.8f;    ///< lowest head room the mesh passes under
    float agentMaxClimb = 0.35f; ///< highest step up or down
    float agentMaxSlope = 45.0f; ///< steepest walkable slope, degrees in [0, 89]
    float cellSize = 0.15f;   ///< horizontal voxel size, 0.05 to 1 (0.15: radius 0.3 is two cells)
    float cellHeight = 0.05f; ///< vertical voxel size, 0.01 to 1
    int tileSize = 64;        ///< cells along a tile side, 16 to 200 (9.6 m tiles)
    int maxObstacles = 1024;  ///< obstacles carving at once, 1 to 65535
    int initialAgentCapacity = 64;     ///< crowd slots at first; the crowd grows as needed
    float maxAgentRadius = 2.0f;       ///< agents' avoidance radii are capped at this
    float snapDistance = 2.0f;         ///< how far from the mesh path ends and agents may be
    float obstacleMoveInterval = 0.1f; ///< s, unscaled: a moving obstacle re-carves this often
    float maxFrameStep = 0.1f;         ///< s: the crowd never steps further in one frame

    /// Every value finite and within its range.
    bool valid() const;
};

/// Figures of the last build.
struct NavMeshBuildInfo {
    int tilesX = 0, tilesZ = 0; ///< tile grid
    int layers = 0;             ///< tile layers (a tile has one per storey)
    int polygons = 0;
    int triangles = 0; ///< source triangles, boxes counted as 12
};

class NavigationModule final : public EngineModule {
public:
    NavigationModule(Engine& engine, NavigationSettings settings);
    ~NavigationModule() override;
    NavigationModule(const NavigationModule&) = delete;
    NavigationModule& operator=(const NavigationModule&) = delete;

    /// The module of the current engine, or nullptr when none is installed.
    static NavigationModule* current();

    const NavigationSettings& settings() const;
    /// New settings for the next build (call rebuild() to apply them now). Invalid
    /// settings are refused with a log line and false.
    bool setSettings(const NavigationSettings& settings);

    /// Builds the mesh again from every enabled NavMeshGeometry; obstacles carve it
    /// again and agents are placed again where they are, keeping their destinations.
    /// False (and no mesh) when there is no usable geometry.
    bool rebuild();
    bool hasMesh() const;
    NavMeshBuildInfo buildInfo() const;

    bool calculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);

    void afterUpdate() override;
    /// Settles obstacle changes made after the frame's updates (late updates, destroys).
    void endOfFrame() override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshGeometry;
    friend class NavMeshObstacle;
    friend void installNavigation(Engine& engine, const NavigationSettings& settings);
    /// The current engine's backend; without a module, nullptr and one warning.
    static navdetail::Backend* backend();
    /// Registers the live navigation components of the scenes already loaded.
    void adoptLoadedScenes();

    Engine& engine_;
    std::unique_ptr<navdetail::Backend> backend_;
};

/// Adds the navigation module with default settings.
void installNavigation(Engine& engine);
void installNavigation(Engine& engine, const NavigationSettings& settings);

} // namespace engine
