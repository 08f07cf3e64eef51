/*
 * Keeps a navigation world, and the Detour crowd moving on it, in step with the registered
 * geometry, obstacles and agents. A component stores its record's index in slot_, where -1 means
 * unregistered. rebuild() makes a new world from the geometry, carves the obstacles into it and
 * then seats the agents; geometry added or removed later waits for the next rebuild. update()
 * handles moved obstacles first, then stale routes, then the crowd step. Without a world, queries
 * fail and update() does nothing, but registration still works.
 */
#include "engine/navigation/detour/backend.h"

#include <cmath>

#include <DetourCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_obstacle.h"

namespace engine::navdetail {

namespace {
bool finiteMatrix(const Mat4& m) {
    for (float v : m.m)
        if (!std::isfinite(v)) return false;
    return true;
}
} // namespace

// Compares with the shape last carved. A NaN in a compared field makes its test false, so such a
// shape counts as changed. Yaw is not wrapped: going from just under pi to just over -pi also
// counts as a change.
bool ObstacleShape::near(const ObstacleShape& o) const {
    // Re-carving costs tile rebuilds: moves under a millimetre are not worth one.
    constexpr float kEps = 1e-3f;
    if (usable != o.usable || cylinder != o.cylinder) return false;
    return (center - o.center).length() < kEps && (half - o.half).length() < kEps &&
           std::fabs(yaw - o.yaw) < kEps && std::fabs(radius - o.radius) < kEps &&
           std::fabs(height - o.height) < kEps;
}

Backend::Backend(Engine& engine, const NavigationSettings& settings)
    : engine_(engine), settings_(settings) {}

// Setting each slot back to -1 leaves no component holding an index into tables that are about to
// go.
Backend::~Backend() {
    // Components outlive no engine, but may outlive the module: forget them.
    for (NavMeshGeometry* g : geometry_)
        if (g) g->slot_.index = -1;
    for (auto& r : obstacles_)
        if (r.obstacle) r.obstacle->slot_.index = -1;
    for (auto& r : agents_)
        if (r.agent) {
            r.agent->slot_.index = -1;
            r.agent->clearRuntime();
        }
    freeCrowd();
}

WorldParams Backend::worldParams() const {
    WorldParams p;
    p.cellSize = settings_.cellSize;
    p.cellHeight = settings_.cellHeight;
    p.tileSize = settings_.tileSize;
    p.agentRadius = settings_.agentRadius;
    p.agentHeight = settings_.agentHeight;
    p.agentMaxClimb = settings_.agentMaxClimb;
    p.agentMaxSlope = settings_.agentMaxSlope;
    p.maxObstacles = settings_.maxObstacles;
    return p;
}

// ---- build ------------------------------------------------------------------------

bool Backend::rebuild() {
    // The slope limit is handed on as a cosine: 45 degrees becomes about 0.707.
    const float walkableCos = std::cos(settings_.agentMaxSlope * kDeg2Rad);
    GeometrySoup soup;
    std::vector<NavMeshGeometry*> live;
    for (NavMeshGeometry* g : geometry_) {
        if (!g) continue;
        // Removed entries are null, so the list is compacted and slots renumbered to match: in [A,
        // null, C], C moves from slot 2 to 1. The new list must replace geometry_ for these
        // indices to hold.
        g->slot_.index = static_cast<int>(live.size());
        live.push_back(g);
        const Mat4& m = g->transform().localToWorldMatrix();
        // The piece was already added to live, so it stays registered and gets another chance at
        // the next rebuild.
        if (!finiteMatrix(m)) {
            log::warn("NavMeshGeometry '", g->name(), "': placement is not finite; left out");
            continue;
        }
        if (g->shape_ == NavMeshGeometry::Shape::Box)
            soup.addBox(m, g->center_, g->size_, g->notWalkable_, walkableCos);
        else
            soup.addMesh(m, g->vertices_, g->indices_, g->notWalkable_, walkableCos);
    }
    geometry_ = std::move(live);

    // From here the old world is gone, so a false return leaves no world at all rather than an
    // outdated one.
    dropWorld();
    info_ = {};
    info_.triangles = soup.triangleCount();
    if (soup.empty()) return false;
    // Kept local until build() succeeds, so world_ does not point at a half-built world.
    auto world = std::make_unique<NavWorld>();
    if (!world->build(soup, worldParams())) return false;
    world_ = std::move(world);
    const WorldStats& st = world_->stats();
    info_.tilesX = st.tilesX;
    info_.tilesZ = st.tilesZ;
    info_.layers = st.layers;
    info_.polygons = st.polygons;
    snapExtents[0] = snapExtents[1] = snapExtents[2] = settings_.snapDistance;

    const double now = engine_.clock().unscaledTime();
    for (auto& r : obstacles_)
        if (r.obstacle) carve(r, now);
    // Settled before agents are seated, because rebuilding tiles changes their polygon references.
    world_->settle();

    int agents = 0;
    for (const auto& r : agents_)
        agents += r.agent ? 1 : 0;
    // Room for at least every live agent: an initial capacity of 4 with 6 agents gives 6.
    reseatAgents(std::max(settings_.initialAgentCapacity, agents));
    return true;
}

// The order matters: agents leave the crowd while it still exists, and the crowd goes before the
// world whose mesh it uses. Obstacle references are zeroed because they mean nothing in a new
// world, and carve() would otherwise try to remove them there.
void Backend::dropWorld() {
    for (auto& r : agents_)
        if (r.agent) unplace(r);
    freeCrowd();
    for (auto& r : obstacles_) {
        r.ref = 0;
        r.carved = {};
    }
    world_.reset();
}

void Backend::settleAndRepath() {
    // Goes on only when settle() returns true and there is a crowd whose routes could be affected.
    if (!world_ || !world_->settle() || !crowd_) return;
    // Rebuilt tiles have new polygon references: routes through them are stale.
    dtNavMeshQuery* q = world_->query();
    const dtQueryFilter* f = world_->filter();
    for (auto& r : agents_) {
        if (!r.agent || r.crowd < 0 || !r.agent->hasPath_) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(r.crowd);
        dtPathCorridor& corridor = crowd_->getEditableAgent(r.crowd)->corridor;
        // The whole corridor is checked, not just its first polygons. The target is tested
        // separately because a partial route ends short of it.
        if (!corridor.isValid(corridor.getPathCount(), q, f) ||
            !q->isValidPolyRef(ag->targetRef, f))
            routeAgent(r);
    }
}

// ---- geometry ---------------------------------------------------------------------

void Backend::addGeometry(NavMeshGeometry& g) {
    if (g.slot_.valid()) return;
    g.slot_.index = static_cast<int>(geometry_.size());
    geometry_.push_back(&g);
}

// Leaves a null in the list instead of erasing, so the indices held by other components stay right
// until rebuild() compacts it.
void Backend::removeGeometry(NavMeshGeometry& g) {
    if (!g.slot_.valid()) return;
    const auto i = static_cast<std::size_t>(g.slot_.index);
    if (i < geometry_.size() && geometry_[i] == &g) geometry_[i] = nullptr;
    g.slot_.index = -1;
}

// ---- obstacles --------------------------------------------------------------------

ObstacleShape Backend::shapeOf(const NavMeshObstacle& o) const {
    const Transform& t = o.transform();
    ObstacleShape s;
    // Mirrored objects have negative scale, which would otherwise turn sizes negative and make the
    // shape unusable.
    const Vec3 scaleAbs = [&] {
        const Vec3 l = t.lossyScale();
        return Vec3{std::fabs(l.x), std::fabs(l.y), std::fabs(l.z)};
    }();
    const Vec3 c = t.transformPoint(o.center_);
    if (o.shape_ == NavMeshObstacle::Shape::Cylinder) {
        s.cylinder = true;
        // A cylinder stays round, so the larger horizontal scale is used to cover the stretched
        // outline: radius 0.5 under scale (2, 1, 3) becomes 1.5.
        s.radius = o.radius_ * std::max(scaleAbs.x, scaleAbs.z);
        s.height = o.height_ * scaleAbs.y;
        // Cylinders are placed by the middle of their base, boxes by their centre. A height of 2
        // centred at y = 5 gives a base at y = 4.
        s.center = c - Vec3{0, s.height * 0.5f, 0};
        s.usable = s.center.finite() && std::isfinite(s.radius) && std::isfinite(s.height) &&
                   s.radius > 0 && s.height > 0;
    } else {
        s.half = scale(o.size_, scaleAbs) * 0.5f;
        s.center = c;
        const Vec3 right = t.rotation() * Vec3::right();
        // Keeps just the turn about y; tilt is dropped. At yaw +90 the right axis is (0, 0, -1),
        // so this is atan2(1, 0), or pi / 2.
        s.yaw = std::atan2(-right.z, right.x);
        s.usable = s.center.finite() && s.half.finite() && std::isfinite(s.yaw) && s.half.x > 0 &&
                   s.half.y > 0 && s.half.z > 0;
    }
    return s;
}

void Backend::carve(ObstacleRecord& r, double now) {
    const NavMeshObstacle& o = *r.obstacle;
    // Recorded even without a world, so updateObstacles() does not treat this same placement as a
    // new move.
    r.seenVersion = o.transform().version();
    r.lastCarve = now;
    r.movePending = false;
    const ObstacleShape s = shapeOf(o);
    if (!world_) return;
    if (r.ref) world_->removeObstacle(r.ref);
    r.ref = 0;
    // Stored before the usability check, so later moves are compared with this shape even if
    // nothing was carved.
    r.carved = s;
    if (!s.usable) {
        // Warns once per bad spell: the flag is cleared when the shape becomes usable again.
        if (!r.warnedUnusable)
            log::warn("NavMeshObstacle '", o.name(),
                      "': placement or size is not usable; not carving");
        r.warnedUnusable = true;
        return;
    }
    r.warnedUnusable = false;
    const Vec3 ext = s.cylinder ? Vec3{s.radius, s.height, s.radius} : s.half;
    const Vec3 lo = s.cylinder ? s.center - Vec3{s.radius, 0, s.radius} : s.center - ext;
    const Vec3 hi = s.cylinder ? s.center + Vec3{s.radius, s.height, s.radius} : s.center + ext;
    if (world_->tilesTouched(lo, hi) > DT_MAX_TOUCHED_TILES)
        log::warn("NavMeshObstacle '", o.name(), "': covers more than ", DT_MAX_TOUCHED_TILES,
                  " mesh tiles and carves only some of them; split it into smaller obstacles");
    r.ref = s.cylinder ? world_->addCylinder(s.center, s.radius, s.height)
                       : world_->addBox(s.center, s.half, s.yaw);
    // A zero reference means the obstacle was not added. The message is logged once rather than
    // for every further obstacle.
    if (!r.ref && !warnedObstacleLimit_) {
        warnedObstacleLimit_ = true;
        log::warn("navigation: more than ", settings_.maxObstacles,
                  " obstacles at once; raise NavigationSettings::maxObstacles");
    }
}

void Backend::addObstacle(NavMeshObstacle& o) {
    if (o.slot_.valid()) return;
    int i;
    // Reuses the slot freed last before growing the list.
    if (!freeObstacles_.empty()) {
        i = freeObstacles_.back();
        freeObstacles_.pop_back();
    } else {
        i = static_cast<int>(obstacles_.size());
        obstacles_.emplace_back();
    }
    ObstacleRecord& r = obstacles_[static_cast<std::size_t>(i)];
    // Clears what the slot's former owner left, including its reference and warning flag.
    r = {};
    r.obstacle = &o;
    o.slot_.index = i;
    carve(r, engine_.clock().unscaledTime());
}

void Backend::removeObstacle(NavMeshObstacle& o) {
    if (!o.slot_.valid()) return;
    ObstacleRecord& r = obstacles_[static_cast<std::size_t>(o.slot_.index)];
    // Must come before the record is cleared, since that drops the reference needed to undo the
    // carving. The empty record keeps its place, and loops skip it by its null obstacle.
    if (world_ && r.ref) world_->removeObstacle(r.ref);
    r = {};
    freeObstacles_.push_back(o.slot_.index);
    o.slot_.index = -1;
}

void Backend::obstacleChanged(NavMeshObstacle& o) {
    if (!o.slot_.valid()) return;
    // Carves at once, with neither the near() comparison nor the wait between moves.
    carve(obstacles_[static_cast<std::size_t>(o.slot_.index)], engine_.clock().unscaledTime());
}

void Backend::updateObstacles(double now) {
    const double interval = settings_.obstacleMoveInterval;
    for (auto& r : obstacles_) {
        if (!r.obstacle) continue;
        const std::uint64_t v = r.obstacle->transform().version();
        if (v != r.seenVersion) {
            r.seenVersion = v;
            // Compared with the last carved shape, not the last seen one, so small steps add up:
            // three moves of 0.4 mm the same way reach 1.2 mm and trigger a carve.
            if (!shapeOf(*r.obstacle).near(r.carved)) r.movePending = true;
        }
        // Limits how often a moving obstacle is carved. With an interval of 0.5, one carved at
        // 10.0 and moved at 10.1 waits until 10.5, then uses its placement at that time.
        if (r.movePending && now - r.lastCarve >= interval) carve(r, now);
    }
}

// ---- queries ----------------------------------------------------------------------

bool Backend::calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    // Cleared before any check, so a failed call does not leave an earlier route behind.
    path.clear();
    if (!from.finite() || !to.finite()) {
        log::warn("NavMesh::calculatePath: refused a non-finite end point");
        return false;
    }
    if (!world_) return false;
    // Pending tile changes are applied before polygon references are looked up, as rebuilding
    // would make them stale.
    ensureSettled();
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!world_->nearest(a, snapExtents, startRef, start) ||
        !world_->nearest(b, snapExtents, endRef, end))
        return false;
    PolyRoute route;
    if (!world_->route(startRef, start, endRef, end, route)) return false;
    world_->corners(start, route, path.corners);
    if (path.corners.empty()) return false;
    // A partial route also returns true, so callers that must reach the target need to check the
    // status.
    path.status = route.partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

std::optional<Vec3> Backend::samplePosition(Vec3 point, float maxDistance) {
    if (!point.finite() || !std::isfinite(maxDistance) || maxDistance < 0) {
        log::warn("NavMesh::samplePosition: refused a non-finite point or a bad distance");
        return std::nullopt;
    }
    if (!world_) return std::nullopt;
    ensureSettled();
    const float p[3] = {point.x, point.y, point.z};
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float hit[3];
    // The search covers a box, whose corners lie further off than maxDistance: for 1 they are
    // about 1.73 away. The distance test cuts this down to a sphere.
    if (!world_->nearest(p, ext, ref, hit) || dtVdist(hit, p) > maxDistance) return std::nullopt;
    return Vec3{hit[0], hit[1], hit[2]};
}

// ---- frame ------------------------------------------------------------------------

void Backend::update() {
    if (!world_) return;
    // Obstacles go first so that this frame's crowd step already runs on the carved mesh and
    // repaired routes.
    updateObstacles(engine_.clock().unscaledTime());
    settleAndRepath();
    // Caps the step after a long frame: with a limit of 0.1, a 0.5 second frame moves the crowd by
    // 0.1 seconds and the rest is dropped.
    const float dt = std::min(engine_.clock().deltaTime(), settings_.maxFrameStep);
    syncAgentsIn();
    // A zero step skips the crowd, but agents are still synced in and out around it.
    if (crowd_ && dt > 0) crowd_->update(dt, nullptr);
    syncAgentsOut(dt);
}

} // namespace engine::navdetail
