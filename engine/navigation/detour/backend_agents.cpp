// The agents' half of the backend: placing them in the crowd, giving them routes,
// braking them, and writing their moves back to their transforms.
#include <cmath>

#include <DetourCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/detour/backend.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine::navdetail {

namespace {
/// A crowd corridor holds 256 polygons and must keep one spare.
constexpr int kCorridorPolys = 255;
/// Below this a transform that differs from what the module wrote is not a move.
constexpr float kMovedSqr = 1e-8f;

Vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}
} // namespace

// Null both for an agent without a slot and for one whose slot no longer points back at it, so
// callers need a single check. While place() grows the crowd it blanks the record's agent, and a
// lookup gives null then too.
Backend::AgentRecord* Backend::record(const NavMeshAgent& a) {
    if (!a.slot_.valid()) return nullptr;
    AgentRecord& r = agents_[static_cast<std::size_t>(a.slot_.index)];
    return r.agent == &a ? &r : nullptr;
}

// Undoes the base offset that writeTransform() adds. With an offset of 1, a transform at y = 1
// stands on the mesh at y = 0.
Vec3 Backend::transformNavPosition(const NavMeshAgent& a) const {
    return a.transform().position() - Vec3{0, a.baseOffset_, 0};
}

// The radius is capped at the maximum the crowd was initialised with in initCrowd(). A stopped
// agent keeps its place and its route; only its top speed becomes 0.
dtCrowdAgentParams Backend::crowdParams(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::min(a.radius_, settings_.maxAgentRadius);
    p.height = a.height_;
    p.maxAcceleration = a.acceleration_;
    p.maxSpeed = a.stopped_ ? 0.0f : a.speed_;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and
    // walls, and 15 units ahead for shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

// Replaces the crowd with an empty one bound to the current mesh. Seats from the old crowd are
// gone afterwards, so the agents have to be placed again, as reseatAgents() does. On failure
// crowd_ stays null and the capacity 0.
bool Backend::initCrowd(int capacity) {
    freeCrowd();
    if (!world_) return false;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity, settings_.maxAgentRadius, world_->mesh())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        log::warn("navigation: out of memory for a crowd of ", capacity, " agents");
        return false;
    }
    crowdCapacity_ = capacity;
    // Filter 0 and avoidance set 0 are the ones crowdParams() picks for its agents, so what is set
    // here reaches them all.
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    // Adaptive sampling, two rings two levels deep: smooth enough, cheap for 200 agents.
    dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &oa);
    return true;
}

// Clearing the indices along with the crowd keeps a rule other methods lean on: a record whose
// crowd index is 0 or more implies that crowd_ exists.
void Backend::freeCrowd() {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdCapacity_ = 0;
    for (auto& r : agents_)
        r.crowd = -1;
}

void Backend::reseatAgents(int capacity) {
    struct Seat {
        Vec3 pos;
        float vel[3] = {0, 0, 0};
        bool placed = false;
    };
    // Positions and velocities are copied out first, because initCrowd() frees the crowd agents
    // they are read from.
    std::vector<Seat> seats(agents_.size());
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        AgentRecord& r = agents_[i];
        if (!r.agent) continue;
        if (crowd_ && r.crowd >= 0) {
            const dtCrowdAgent* ag = crowd_->getAgent(r.crowd);
            seats[i].pos = toVec(ag->npos);
            dtVcopy(seats[i].vel, ag->vel);
            seats[i].placed = true;
        } else {
            // An agent that was off the mesh gets another try from wherever its transform stands
            // now.
            seats[i].pos = transformNavPosition(*r.agent);
        }
    }
    if (!initCrowd(capacity)) return;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        AgentRecord& r = agents_[i];
        // Only agents that had a seat get a velocity back, so they keep moving across the swap.
        // place() also plans their routes anew from the kept destinations.
        if (!r.agent || !place(r, seats[i].pos, true) || !seats[i].placed) continue;
        dtVcopy(crowd_->getEditableAgent(r.crowd)->vel, seats[i].vel);
    }
}

bool Backend::place(AgentRecord& r, Vec3 p, bool logFailure) {
    NavMeshAgent& a = *r.agent;
    // Cleared up front, so that the failing returns below leave the agent marked as off the mesh.
    a.onMesh_ = false;
    if (!world_ || !crowd_) return false;
    const float pos[3] = {p.x, p.y, p.z};
    dtPolyRef ref = 0;
    float pt[3];
    if (!world_->nearest(pos, snapExtents, ref, pt)) {
        // Remembers which transform version failed; syncAgentsIn() tries again only when the
        // version differs, instead of searching the mesh each frame.
        r.triedVersion = a.transform().version();
        if (logFailure)
            log::warn("NavMeshAgent '", a.name(), "': no navigation mesh within ",
                      settings_.snapDistance, " m of (", p.x, ", ", p.y, ", ", p.z,
                      "); it waits until it is warped or moved onto the mesh");
        return false;
    }
    const dtCrowdAgentParams params = crowdParams(a);
    int idx = crowd_->addAgent(pt, &params);
    if (idx < 0) {
        // Full: a crowd twice the size takes the others again, then this one.
        NavMeshAgent* self = r.agent;
        // With its agent blanked, this record is skipped by both loops in reseatAgents(), which
        // would otherwise seat it a second time. The reference stays good, since reseating does
        // not resize agents_. A full crowd of 64 becomes one of 128.
        r.agent = nullptr;
        reseatAgents(crowdCapacity_ * 2);
        r.agent = self;
        idx = crowd_ ? crowd_->addAgent(pt, &params) : -1;
        if (idx < 0) return false;
    }
    r.crowd = idx;
    r.navPos = toVec(pt);
    // Must match the speed just handed to the crowd, as syncAgentsIn() compares against it to
    // decide whether an update is due.
    r.appliedSpeed = params.maxSpeed;
    r.remainingFrame = -1;
    r.cornersFresh = false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(idx);
    // The crowd finds its own polygon; use the one found here (nearest in a straight line).
    ag->corridor.reset(ref, pt);
    dtVcopy(ag->npos, pt);
    // The cached wall segments belong to the spot the crowd chose, so they are dropped along with
    // it.
    ag->boundary.reset();
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    a.onMesh_ = true;
    // A missing route does not undo the placement: the agent stands on the mesh without a path and
    // keeps its destination.
    if (a.hasDestination_ && !routeAgent(r)) a.hasPath_ = false;
    writeTransform(r);
    return true;
}

// Plans from the agent's present polygon to its stored destination. Both searches finish before
// the target or the path flags are touched, so on false the earlier target stays set;
// setDestination() relies on that. Needs a placed agent and a world.
bool Backend::routeAgent(AgentRecord& r) {
    NavMeshAgent& a = *r.agent;
    dtCrowdAgent* ag = crowd_->getEditableAgent(r.crowd);
    dtNavMeshQuery* q = world_->query();
    dtPolyRef start = ag->corridor.getFirstPoly();
    // A rebuilt tile invalidates the polygon references into it. The agent is then snapped to the
    // nearest polygon, and its corridor starts afresh from there.
    if (!q->isValidPolyRef(start, world_->filter())) {
        float pt[3];
        if (!world_->nearest(ag->npos, snapExtents, start, pt)) return false;
        ag->corridor.reset(start, pt);
        dtVcopy(ag->npos, pt);
        ag->boundary.reset();
    }
    const float dest[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
    dtPolyRef endRef = 0;
    float target[3];
    if (!world_->nearest(dest, snapExtents, endRef, target)) return false;
    PolyRoute route;
    if (!world_->route(start, ag->npos, endRef, target, route)) return false;

    // A route of 300 polygons is cut to 255, and its end becomes the point of polygon 254
    // (counting from 0) that lies closest to the target.
    const int n = std::min(static_cast<int>(route.polys.size()), kCorridorPolys);
    float end[3];
    if (n < static_cast<int>(route.polys.size())) {
        // Longer than a corridor: walk to the last polygon that fits; the crowd
        // plans the rest when the agent gets there.
        bool over = false;
        q->closestPointOnPoly(route.polys[static_cast<std::size_t>(n) - 1], target, end, &over);
    } else {
        dtVcopy(end, route.end);
    }
    // The route is set straight into the crowd agent instead of through its
    // asynchronous request queue, so the agent has its whole path at once.
    ag->corridor.setCorridor(end, route.polys.data(), n);
    ag->boundary.reset();
    ag->partial = route.partial;
    // The target is the real goal even when the corridor was cut short. The difference between the
    // two tells the crowd that there is more to plan.
    ag->targetRef = endRef;
    dtVcopy(ag->targetPos, target);
    // No request is pending in the crowd's path queue, and the valid state below makes it steer
    // along the corridor right away.
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->topologyOptTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    a.hasPath_ = true;
    a.partial_ = route.partial;
    // The cached distance and the crowd's corners describe the former route. Until the next crowd
    // step remainingDistance() measures the corridor itself.
    r.remainingFrame = -1;
    r.cornersFresh = false;
    return true;
}

void Backend::writeTransform(AgentRecord& r) {
    Transform& t = r.agent->transform();
    const Vec3 p = r.navPos + Vec3{0, r.agent->baseOffset_, 0};
    // Moves under about a millionth of a unit are not written, so an agent at rest leaves its
    // transform alone.
    if (!r.hasWritten || (p - r.written).sqrLength() > 1e-12f) t.setPosition(p);
    // Read back rather than copied from p, so that syncAgentsIn() compares the transform with its
    // own rounding and does not take that for a move.
    r.written = t.position();
    r.hasWritten = true;
}

// Gives up the seat and the runtime state but keeps the destination, so a later place() can route
// to it again. The record must still have its agent.
void Backend::unplace(AgentRecord& r) {
    if (crowd_ && r.crowd >= 0) crowd_->removeAgent(r.crowd);
    r.crowd = -1;
    r.remainingFrame = -1;
    NavMeshAgent& a = *r.agent;
    a.onMesh_ = false;
    a.hasPath_ = false;
    a.partial_ = false;
    a.velocity_ = {};
    a.desiredVelocity_ = {};
}

// Slots are reused, and records are never erased from the middle, so the index stored in the agent
// stays right while the vector grows. Without a world or crowd the agent is only registered.
void Backend::addAgent(NavMeshAgent& a) {
    if (a.slot_.valid()) return;
    int i;
    if (!freeAgents_.empty()) {
        i = freeAgents_.back();
        freeAgents_.pop_back();
    } else {
        i = static_cast<int>(agents_.size());
        agents_.emplace_back();
    }
    // Taken after emplace_back(), which may move the records.
    AgentRecord& r = agents_[static_cast<std::size_t>(i)];
    r = {};
    r.agent = &a;
    a.slot_.index = i;
    if (world_ && crowd_) place(r, transformNavPosition(a), true);
}

void Backend::removeAgent(NavMeshAgent& a) {
    AgentRecord* r = record(a);
    if (!r) return;
    // Has to come before the record is wiped, since it reads both the agent and the crowd index.
    unplace(*r);
    freeAgents_.push_back(a.slot_.index);
    *r = {};
    a.slot_.index = -1;
    a.clearRuntime();
}

void Backend::agentSettingsChanged(NavMeshAgent& a) {
    AgentRecord* r = record(a);
    if (!r || !crowd_ || r->crowd < 0) return;
    const dtCrowdAgentParams p = crowdParams(a);
    crowd_->updateAgentParameters(r->crowd, &p);
    // Without this a braking agent would keep the full speed just applied, as its old limit would
    // still look current.
    r->appliedSpeed = p.maxSpeed; // braking is worked out again next frame
}

bool Backend::setDestination(NavMeshAgent& a, Vec3 target) {
    AgentRecord* r = record(a);
    if (!r || !world_) {
        // Not enabled yet, or no mesh yet: kept for when the agent is placed.
        a.destination_ = target;
        a.hasDestination_ = true;
        return true;
    }
    // On a built world an agent that is off the mesh refuses the target and keeps its old
    // destination.
    if (r->crowd < 0) return false;
    // Obstacle changes are worked in first, so the route is planned on the mesh as it is now.
    ensureSettled();
    const Vec3 oldDest = a.destination_;
    const bool oldHas = a.hasDestination_;
    a.destination_ = target;
    a.hasDestination_ = true;
    if (routeAgent(*r)) return true;
    // An unreachable target leaves the agent walking to its old one, as its route was not
    // replaced.
    a.destination_ = oldDest;
    a.hasDestination_ = oldHas;
    return false;
}

void Backend::resetPath(NavMeshAgent& a) {
    a.hasDestination_ = false;
    // Has to be false once the crowd target is gone: syncAgentsOut() takes a path without a target
    // as lost and would plan it again.
    a.hasPath_ = false;
    a.partial_ = false;
    AgentRecord* r = record(a);
    if (!r || !crowd_ || r->crowd < 0) return;
    crowd_->resetMoveTarget(r->crowd);
    r->remainingFrame = -1;
    r->cornersFresh = false;
}

// Moves a placed agent to the nearest mesh point, or seats one that was off the mesh. If nothing
// is near, false is returned and a placed agent stays where it was. A kept destination is routed
// again from the new spot.
bool Backend::warp(NavMeshAgent& a, Vec3 position) {
    AgentRecord* r = record(a);
    if (!r || !world_ || !crowd_) return false;
    ensureSettled();
    if (r->crowd < 0) return place(*r, position, false);
    const float pos[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float pt[3];
    if (!world_->nearest(pos, snapExtents, ref, pt)) return false;
    crowd_->resetMoveTarget(r->crowd);
    dtCrowdAgent* ag = crowd_->getEditableAgent(r->crowd);
    ag->corridor.reset(ref, pt);
    dtVcopy(ag->npos, pt);
    // Momentum from the old place would carry the agent off its new spot.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->boundary.reset();
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    r->navPos = toVec(pt);
    r->remainingFrame = -1;
    r->cornersFresh = false;
    a.velocity_ = {};
    a.desiredVelocity_ = {};
    a.onMesh_ = true;
    a.hasPath_ = false;
    if (a.hasDestination_ && !routeAgent(*r)) a.hasPath_ = false;
    // Also records the new position as written, so the next syncAgentsIn() does not see the warp
    // as a move made by code.
    writeTransform(*r);
    return true;
}

// Straightens the crowd's corridor from the agent's current position into corners. A route that
// was cut to fit ends at the corridor's end, not at the destination. Without a seat or a path the
// result is a default path.
NavMeshPath Backend::agentPath(const NavMeshAgent& a) {
    NavMeshPath path;
    AgentRecord* r = record(a);
    if (!r || !crowd_ || r->crowd < 0 || !a.hasPath_) return path;
    ensureSettled();
    const dtCrowdAgent* ag = crowd_->getAgent(r->crowd);
    PolyRoute route;
    route.polys.assign(ag->corridor.getPath(),
                       ag->corridor.getPath() + ag->corridor.getPathCount());
    dtVcopy(route.end, ag->corridor.getTarget());
    world_->corners(ag->npos, route, path.corners);
    path.status = path.corners.empty() ? NavMeshPathStatus::Invalid
                  : a.partial_         ? NavMeshPathStatus::Partial
                                       : NavMeshPathStatus::Complete;
    return path;
}

float Backend::tailLength(AgentRecord& r, const dtCrowdAgent& ag) {
    const int nc = ag.ncorners;
    const float* from = &ag.cornerVerts[(nc - 1) * 3];
    const dtPathCorridor& c = ag.corridor;
    // The cached length holds while the last corner, its polygon and the corridor's end are
    // unchanged; a negative tail means none has been worked out.
    if (r.tail >= 0 && dtVequal(from, r.tailFrom) && r.tailPoly == ag.cornerPolys[nc - 1] &&
        r.tailLast == c.getLastPoly() && dtVequal(c.getTarget(), r.tailTarget))
        return r.tail;
    dtVcopy(r.tailFrom, from);
    r.tailPoly = ag.cornerPolys[nc - 1];
    r.tailLast = c.getLastPoly();
    dtVcopy(r.tailTarget, c.getTarget());
    // The corner enters polygon tailPoly: the rest of the path starts there.
    PolyRoute rest;
    const dtPolyRef* path = c.getPath();
    for (int i = 0; i < c.getPathCount(); ++i)
        if (path[i] == r.tailPoly) {
            rest.polys.assign(path + i, path + c.getPathCount());
            break;
        }
    dtVcopy(rest.end, c.getTarget());
    std::vector<Vec3> corners;
    if (!rest.polys.empty()) world_->corners(from, rest, corners);
    NavMeshPath p;
    p.corners = std::move(corners);
    // If no corners come back, or the corner's polygon is not in the corridor, the straight
    // distance stands in.
    r.tail = p.corners.empty() ? dtVdist(from, c.getTarget()) : p.length();
    return r.tail;
}

float Backend::remainingDistance(const NavMeshAgent& a) {
    AgentRecord* r = record(a);
    if (!r || r->crowd < 0 || !a.hasPath_) return 0.0f;
    const std::int64_t frame = engine_.clock().frameCount();
    // Worked out at most once a frame unless a route change or a crowd step resets the stamp.
    if (r->remainingFrame == frame) return r->remaining;
    const dtCrowdAgent* ag = crowd_->getAgent(r->crowd);
    const int nc = ag->ncorners;
    // Stale corners or unsettled obstacles call for the slower way: agentPath() settles the mesh
    // and measures the corridor.
    if (!r->cornersFresh || world_->pendingChanges()) {
        r->remaining = agentPath(a).length();
    } else if (nc == 0) {
        // The crowd drops the last corner within a centimetre of it.
        r->remaining = dtVdist(ag->npos, ag->corridor.getTarget());
    } else {
        // Read off the crowd's corners, which it keeps anyway; only the part beyond
        // them needs a straight-path query, and only when those corners change.
        float sum = dtVdist(ag->npos, ag->cornerVerts);
        for (int i = 1; i < nc; ++i)
            sum += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
        // Without the end flag the path goes on past the last corner. With 2 to the first corner,
        // 3 to the second and a tail of 10, the result is 15.
        if (!(ag->cornerFlags[nc - 1] & DT_STRAIGHTPATH_END)) sum += tailLength(*r, *ag);
        r->remaining = sum;
    }
    r->remainingFrame = frame;
    return r->remaining;
}

// Carries outside changes into the crowd: retries agents off the mesh, warps those moved by code
// and sets the braking speed from the corners of the last crowd step.
void Backend::syncAgentsIn() {
    for (auto& r : agents_) {
        if (!r.agent) continue;
        NavMeshAgent& a = *r.agent;
        if (r.crowd < 0) {
            // Off the mesh: try again once code has moved it.
            if (a.transform().version() != r.triedVersion) place(r, transformNavPosition(a), false);
            continue;
        }
        const Vec3 tp = a.transform().position();
        if (r.hasWritten && (tp - r.written).sqrLength() > kMovedSqr) {
            // Moved in code since the last frame: the agent goes where it was put.
            if (!warp(a, tp - Vec3{0, a.baseOffset_, 0})) r.written = tp;
            continue;
        }
        // Brake so as to stop at the stopping distance: v = sqrt(2 b d) with b half the
        // acceleration, which leaves room for the crowd's corners lagging a frame.
        const dtCrowdAgent* ag = crowd_->getAgent(r.crowd);
        float limit = a.stopped_ ? 0.0f : a.speed_;
        const int nc = ag->ncorners;
        // Braking starts only once the path's end is among the crowd's corners; before that the
        // distance left is not known here.
        if (limit > 0 && a.hasPath_ && nc > 0 && (ag->cornerFlags[nc - 1] & DT_STRAIGHTPATH_END)) {
            float left = dtVdist(ag->npos, ag->cornerVerts);
            for (int i = 1; i < nc; ++i)
                left += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
            // With an acceleration of 8 and 2 units left the limit is sqrt(16) = 4, so a speed of
            // 3.5 is untouched; with 0.5 left it drops to 2.
            left -= a.stoppingDistance_;
            if (left <= 0)
                limit = 0;
            else if (a.acceleration_ > 0)
                limit = std::min(limit, std::sqrt(a.acceleration_ * left));
        }
        if (std::fabs(limit - r.appliedSpeed) > 1e-3f) {
            // Starts from the crowd's own copy so that only the top speed changes.
            dtCrowdAgentParams p = ag->params;
            p.maxSpeed = limit;
            crowd_->updateAgentParameters(r.crowd, &p);
            r.appliedSpeed = limit;
        }
    }
}

// Carries the crowd's results back to agents and transforms, and repairs routes the crowd has
// lost. With dt at 0 positions are still written, but nothing turns.
void Backend::syncAgentsOut(float dt) {
    for (auto& r : agents_) {
        if (!r.agent || r.crowd < 0) continue;
        NavMeshAgent& a = *r.agent;
        const dtCrowdAgent* ag = crowd_->getAgent(r.crowd);
        r.cornersFresh = dt > 0; // the crowd has just worked them out (unless re-routed below)
        a.onMesh_ = ag->state != DT_CROWDAGENT_STATE_INVALID;
        a.velocity_ = toVec(ag->vel);
        a.desiredVelocity_ = toVec(ag->nvel);
        if (a.hasPath_) {
            if (ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                // The crowd lost the target (its tile was rebuilt): plan it here.
                if (!routeAgent(r)) {
                    a.hasPath_ = false;
                    a.partial_ = false;
                }
            } else {
                a.partial_ = ag->partial;
            }
        }
        if (!a.onMesh_) continue;
        // Read after any re-route above, which may have snapped the agent to another polygon.
        r.navPos = toVec(ag->npos);
        r.remainingFrame = -1;
        writeTransform(r);
        if (!a.updateRotation_ || dt <= 0) continue;
        // Creeping (settling at the end, being nudged) does not turn the agent.
        const Vec3 flat{ag->vel[0], 0, ag->vel[2]};
        // At a speed of 3.5 the agent must move faster than 0.35 to turn; the floor of 0.02 serves
        // very slow agents.
        if (flat.length() < std::max(0.02f, 0.1f * a.speed_)) continue;
        Transform& t = a.transform();
        const Quat want = Quat::lookRotation(flat.normalized());
        const Quat have = t.rotation();
        const float angle = angleBetween(have, want);
        if (angle < 1e-3f) continue;
        const float step = a.angularSpeed_ * dt;
        // Turns by a share of the angle: 90 degrees to go and a step of 30 gives a third. The last
        // step lands exactly on the heading instead of overshooting.
        t.setRotation(step >= angle ? want : slerp(have, want, step / angle));
    }
}

} // namespace engine::navdetail
