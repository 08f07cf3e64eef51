#pragma once
// A character that walks the navigation mesh: paths, steering, local avoidance.
//
// Enabled, the agent is placed on the mesh at its transform's position (less the base
// offset) and moves with the crowd: it keeps to the mesh, avoids and keeps apart from
// other agents, and writes its position (and, with updateRotation, its heading) to the
// transform after every frame's updates. Agents enabled before a mesh exists wait and
// are placed when it is built. Disabling removes the agent from the crowd and drops
// its path; enabling places it again where its transform is.
//
// Paths are computed at once: pathPending() is always false. After arrival the agent
// keeps its path: hasPath() stays true and remainingDistance() reads about 0 until a
// new destination or resetPath(). Moving the transform in code (or warp()) re-places
// the agent and keeps its destination.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/navigation/backend_slot.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

namespace navdetail {
class Backend;
}

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    /// A copy takes the settings only: no destination, path or place in the crowd.
    NavMeshAgent(const NavMeshAgent& other);

    // Settings. Setters refuse non-finite or out-of-range values with a log line.
    /// Top speed in m/s (>= 0).
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    /// m/s^2 (>= 0); also how hard the agent brakes before its destination.
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    /// How fast the transform turns to face the velocity, in degrees per second (>= 0).
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond);
    /// The agent brakes to stop this many metres before the end of its path (>= 0).
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres);
    /// Radius in metres (> 0) kept from other agents; the mesh itself is built for
    /// NavigationSettings::agentRadius. Capped by NavigationSettings::maxAgentRadius.
    float radius() const { return radius_; }
    void setRadius(float metres);
    /// Height in metres (> 0).
    float height() const { return height_; }
    void setHeight(float metres);
    /// Height of the transform's pivot above the mesh surface, in metres.
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float metres);
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool value) { updateRotation_ = value; }
    /// A stopped agent keeps its path but brakes to a halt.
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped);

    // Paths.
    /// Walks to the mesh point nearest `target`. False when the target is not finite,
    /// or (once the agent is on a mesh) no mesh point lies within the snap distance of
    /// it or the agent is off the mesh. A partial path still counts. An agent that is
    /// not enabled yet, or still waits for its mesh, keeps the destination (true) and
    /// walks there once it is placed.
    bool setDestination(Vec3 target);
    /// The destination asked for last (as given).
    Vec3 destination() const { return destination_; }
    /// Forgets the destination and the path; the agent brakes and stands.
    void resetPath();
    /// Moves the agent to the mesh point nearest `position` (within the snap distance)
    /// and keeps its destination. False (nothing changes) when there is none.
    bool warp(Vec3 position);

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    /// Invalid when there is no path.
    NavMeshPathStatus pathStatus() const;
    /// Metres left along the path; 0 with no path.
    float remainingDistance() const;
    /// World velocity in m/s, as moved in the last frame.
    Vec3 velocity() const { return velocity_; }
    /// The velocity the agent steers for, after avoidance.
    Vec3 desiredVelocity() const { return desiredVelocity_; }
    bool isOnNavMesh() const { return onMesh_; }
    /// The corners of the path from the agent's position to its end (empty: no path).
    NavMeshPath path() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationModule;
    friend class navdetail::Backend;
    void settingsChanged();
    void clearRuntime();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.3f;
    float height_ = 1.8f;
    float baseOffset_ = 0.0f;
    bool updateRotation_ = true;
    bool stopped_ = false;

    // Runtime state, written by the navigation module.
    Vec3 destination_{};
    bool hasDestination_ = false;
    bool hasPath_ = false;
    bool partial_ = false;
    bool onMesh_ = false;
    Vec3 velocity_{};
    Vec3 desiredVelocity_{};
    navdetail::BackendSlot slot_;
};

} // namespace engine
