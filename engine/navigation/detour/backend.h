#pragma once
// The navigation module's private half: the registries of navigation components,
// the built world, the obstacles that carve it and the crowd that moves the agents.
// Components are held by raw pointer; they leave synchronously in onDisable.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <DetourCrowd.h>

#include "engine/core/engine.h"
#include "engine/navigation/detour/nav_world.h"
#include "engine/navigation/navigation_module.h"

namespace engine::navdetail {

/// An obstacle's footprint in world space, before it is grown by the agent size.
struct ObstacleShape {
    bool cylinder = false;
    Vec3 center{};       ///< box centre, or the cylinder's bottom centre
    Vec3 half{};         ///< box half extents
    float yaw = 0;       ///< radians, the box's turn about y
    float radius = 0;    ///< cylinder
    float height = 0;    ///< cylinder
    bool usable = false; ///< finite and of some size
    bool near(const ObstacleShape& o) const;
};

class Backend {
public:
    Backend(Engine& engine, const NavigationSettings& settings);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    const NavigationSettings& settings() const { return settings_; }
    void setSettings(const NavigationSettings& s) { settings_ = s; }

    bool rebuild();
    void dropWorld();
    bool hasMesh() const { return world_ != nullptr; }
    NavMeshBuildInfo buildInfo() const { return info_; }

    void addGeometry(NavMeshGeometry& g);
    void removeGeometry(NavMeshGeometry& g);

    void addObstacle(NavMeshObstacle& o);
    void removeObstacle(NavMeshObstacle& o);
    void obstacleChanged(NavMeshObstacle& o);

    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    void agentSettingsChanged(NavMeshAgent& a);
    bool setDestination(NavMeshAgent& a, Vec3 target);
    void resetPath(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, Vec3 position);
    float remainingDistance(const NavMeshAgent& a);
    NavMeshPath agentPath(const NavMeshAgent& a);

    bool calculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);

    /// The frame's work, after every component's update.
    void update();
    /// Brings the mesh up to date with obstacle changes (re-routing agents through them).
    void settle() { ensureSettled(); }

private:
    struct AgentRecord {
        NavMeshAgent* agent = nullptr; ///< null: free slot
        int crowd = -1;                ///< index in the crowd once placed
        Vec3 navPos{};                 ///< last position on the mesh
        Vec3 written{};                ///< transform position the module last wrote
        bool hasWritten = false;
        std::uint64_t triedVersion = 0; ///< transform version of the last failed placement
        float appliedSpeed = -1;
        std::int64_t remainingFrame = -1;
        float remaining = 0;
        bool cornersFresh = false; ///< the crowd's corners belong to the current route
        /// Path length beyond the crowd's last corner, kept until that corner changes.
        float tailFrom[3] = {};
        dtPolyRef tailPoly = 0, tailLast = 0;
        float tailTarget[3] = {};
        float tail = -1;
    };
    struct ObstacleRecord {
        NavMeshObstacle* obstacle = nullptr;
        dtObstacleRef ref = 0;
        ObstacleShape carved;
        std::uint64_t seenVersion = 0;
        double lastCarve = -1e30;
        bool movePending = false;
        bool warnedUnusable = false; ///< said once until it is usable again
    };

    // Build and world
    WorldParams worldParams() const;
    void settleAndRepath();
    void ensureSettled() {
        if (world_ && world_->pendingChanges()) settleAndRepath();
    }
    float snapExtents[3] = {};

    // Obstacles
    ObstacleShape shapeOf(const NavMeshObstacle& o) const;
    void carve(ObstacleRecord& r, double now);
    void updateObstacles(double now);

    // Agents
    bool initCrowd(int capacity);
    void freeCrowd();
    dtCrowdAgentParams crowdParams(const NavMeshAgent& a) const;
    Vec3 transformNavPosition(const NavMeshAgent& a) const;
    /// Places the agent on the mesh near `p`; keeps its destination. False: off mesh.
    bool place(AgentRecord& r, Vec3 p, bool logFailure);
    /// Gives a placed agent the route to its destination. False: no route.
    bool routeAgent(AgentRecord& r);
    void writeTransform(AgentRecord& r);
    /// Length of the path beyond the crowd's last corner (which is not the end).
    float tailLength(AgentRecord& r, const dtCrowdAgent& ag);
    /// Takes every placed agent out of the crowd and puts it back (new mesh or capacity).
    void reseatAgents(int capacity);
    void unplace(AgentRecord& r);
    void syncAgentsIn();
    void syncAgentsOut(float dt);
    AgentRecord* record(const NavMeshAgent& a);

    Engine& engine_;
    NavigationSettings settings_;
    std::unique_ptr<NavWorld> world_;
    NavMeshBuildInfo info_;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;

    std::vector<NavMeshGeometry*> geometry_; ///< enable order; null where removed
    std::vector<ObstacleRecord> obstacles_;
    std::vector<int> freeObstacles_;
    std::vector<AgentRecord> agents_;
    std::vector<int> freeAgents_;
    bool warnedObstacleLimit_ = false;
};

} // namespace engine::navdetail
