/*
 * Holds the settings of one agent and hands the walking itself to the navigation backend. Setters
 * check a value, store it and, where the crowd has to know, pass the agent on through
 * settingsChanged(). The slot ties the agent to the backend: onEnable() registers it, onDisable()
 * removes it, and several calls do nothing more while the slot is not valid. Path queries answer
 * from the runtime flags first and ask the backend only when there is a path.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/navigation/detour/backend.h"

namespace engine {

namespace {
/// Refuses (with one log line) a value that is not finite or below `min`.
bool accept(const NavMeshAgent& a, const char* what, float value, float min, bool strict) {
    // With strict set, the minimum itself is refused: a radius of 0 fails while a speed of 0
    // passes.
    const bool ok = std::isfinite(value) && (strict ? value > min : value >= min);
    if (!ok)
        log::warn("NavMeshAgent '", a.isActiveAndEnabled() || a.hasAwoken() ? a.name() : "",
                  "': refused ", what, " ", value);
    return ok;
}
} // namespace

// The slot and the runtime fields are left to their default initialisers, so the copy never shares
// the original's registration.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed_(other.speed_), acceleration_(other.acceleration_),
      angularSpeed_(other.angularSpeed_), stoppingDistance_(other.stoppingDistance_),
      radius_(other.radius_), height_(other.height_), baseOffset_(other.baseOffset_),
      updateRotation_(other.updateRotation_), stopped_(other.stopped_) {}

void NavMeshAgent::setSpeed(float v) {
    if (!accept(*this, "speed", v, 0, false)) return;
    speed_ = v;
    settingsChanged();
}

void NavMeshAgent::setAcceleration(float v) {
    if (!accept(*this, "acceleration", v, 0, false)) return;
    acceleration_ = v;
    settingsChanged();
}

// Only stored: unlike a new speed or radius, this value is not announced through
// settingsChanged().
void NavMeshAgent::setAngularSpeed(float v) {
    if (!accept(*this, "angular speed", v, 0, false)) return;
    angularSpeed_ = v;
}

void NavMeshAgent::setStoppingDistance(float v) {
    if (!accept(*this, "stopping distance", v, 0, false)) return;
    stoppingDistance_ = v;
}

void NavMeshAgent::setRadius(float v) {
    if (!accept(*this, "radius", v, 0, true)) return;
    radius_ = v;
    settingsChanged();
}

void NavMeshAgent::setHeight(float v) {
    if (!accept(*this, "height", v, 0, true)) return;
    height_ = v;
    settingsChanged();
}

void NavMeshAgent::setBaseOffset(float v) {
    // The huge negative minimum admits offsets below the surface, such as -0.5; infinities still
    // fail the finite check.
    if (!accept(*this, "base offset", v, -1e30f, false)) return;
    baseOffset_ = v;
}

void NavMeshAgent::setIsStopped(bool stopped) {
    stopped_ = stopped;
    settingsChanged();
}

void NavMeshAgent::settingsChanged() {
    // Returning before backend() also spares an unregistered agent the missing-module warning.
    if (!slot_.valid()) return;
    if (navdetail::Backend* b = NavigationModule::backend()) b->agentSettingsChanged(*this);
}

// Leaves destination_ and slot_ untouched; hasDestination_ tells whether the stored destination
// still counts.
void NavMeshAgent::clearRuntime() {
    hasDestination_ = false;
    hasPath_ = false;
    partial_ = false;
    onMesh_ = false;
    velocity_ = {};
    desiredVelocity_ = {};
}

bool NavMeshAgent::setDestination(Vec3 target) {
    if (!target.finite()) {
        log::warn("NavMeshAgent '", name(), "': refused a non-finite destination");
        return false;
    }
    if (navdetail::Backend* b = NavigationModule::backend())
        return b->setDestination(*this, target);
    return false;
}

void NavMeshAgent::resetPath() {
    if (navdetail::Backend* b = NavigationModule::backend()) {
        b->resetPath(*this);
        return;
    }
    hasDestination_ = hasPath_ = partial_ = false;
}

bool NavMeshAgent::warp(Vec3 position) {
    if (!position.finite()) {
        log::warn("NavMeshAgent '", name(), "': refused a non-finite warp position");
        return false;
    }
    navdetail::Backend* b = NavigationModule::backend();
    return b && b->warp(*this, position);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // Tested first because partial_ means something only while there is a path.
    if (!hasPath_) return NavMeshPathStatus::Invalid;
    return partial_ ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || !slot_.valid()) return 0.0f;
    navdetail::Backend* b = NavigationModule::backend();
    return b ? b->remainingDistance(*this) : 0.0f;
}

NavMeshPath NavMeshAgent::path() const {
    if (!hasPath_ || !slot_.valid()) return {};
    navdetail::Backend* b = NavigationModule::backend();
    return b ? b->agentPath(*this) : NavMeshPath{};
}

void NavMeshAgent::onEnable() {
    if (navdetail::Backend* b = NavigationModule::backend()) b->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    // A registered agent is handed to the backend for removal; the local reset below runs only
    // without a valid slot or without a backend.
    if (slot_.valid())
        if (navdetail::Backend* b = NavigationModule::backend()) {
            b->removeAgent(*this);
            return;
        }
    clearRuntime();
}

} // namespace engine
