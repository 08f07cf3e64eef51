/*
 * Connects the engine's frame and scene events to the navigation backend, which does the building
 * and moving. Settings are checked before they reach the backend, so it is only given valid ones.
 * Components find it through the static backend() lookup, queries come in through the module's own
 * methods, and scene loading and unloading trigger a rebuild or drop the world. Installing the
 * module late also adopts the components that are already enabled.
 */
#include "engine/navigation/navigation_module.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/detour/backend.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_obstacle.h"

namespace engine {

namespace {
// Both bounds are included; NaN and infinities fail.
bool inRange(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}
} // namespace

bool NavigationSettings::valid() const {
    if (!inRange(agentRadius, 0.0f, 10.0f) || !inRange(agentHeight, 0.05f, 50.0f) ||
        !inRange(agentMaxClimb, 0.0f, 10.0f) || !inRange(agentMaxSlope, 0.0f, 89.0f) ||
        !inRange(cellSize, 0.05f, 1.0f) || !inRange(cellHeight, 0.01f, 1.0f) ||
        !inRange(maxAgentRadius, 0.01f, 10.0f) || !inRange(snapDistance, 0.01f, 100.0f) ||
        !inRange(obstacleMoveInterval, 0.0f, 10.0f) || !inRange(maxFrameStep, 0.001f, 1.0f))
        return false;
    if (tileSize < 16 || tileSize > 200 || maxObstacles < 1 || maxObstacles > 65535 ||
        initialAgentCapacity < 1 || initialAgentCapacity > 65536)
        return false;
    // Tile-cache layers are at most 255 cells wide, border (radius + 3 cells) included.
    const int border = static_cast<int>(std::ceil(agentRadius / cellSize - 1e-3f)) + 3;
    // With the defaults, 0.3 / 0.15 gives 2 cells, the border is 5 and 64 + 10 = 74 fits. At
    // tileSize 200 the border may be 27 cells (254) but not 28 (256). The small subtraction keeps
    // a quotient rounded just above a whole number from costing an extra cell.
    return tileSize + 2 * border <= 255;
}

NavigationModule::NavigationModule(Engine& engine, NavigationSettings settings) : engine_(engine) {
    // The constructor cannot return false as setSettings() does, so it falls back to defaults.
    if (!settings.valid()) {
        log::warn("navigation: invalid settings refused; using the defaults");
        settings = NavigationSettings{};
    }
    backend_ = std::make_unique<navdetail::Backend>(engine, settings);
}

// Defined here because the unique_ptr needs the complete Backend type to delete it, and the header
// only declares it.
NavigationModule::~NavigationModule() = default;

NavigationModule* NavigationModule::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<NavigationModule>() : nullptr;
}

navdetail::Backend* NavigationModule::backend() {
    if (NavigationModule* m = current()) return m->backend_.get();
    // Static, so the warning appears once per process, whichever component asks first.
    static bool warned = false;
    if (!warned) {
        warned = true;
        log::warn("navigation: components are in use but no navigation module is installed");
    }
    return nullptr;
}

const NavigationSettings& NavigationModule::settings() const {
    return backend_->settings();
}

bool NavigationModule::setSettings(const NavigationSettings& settings) {
    if (!settings.valid()) {
        log::warn("navigation: invalid settings refused");
        return false;
    }
    backend_->setSettings(settings);
    return true;
}

bool NavigationModule::rebuild() {
    return backend_->rebuild();
}
bool NavigationModule::hasMesh() const {
    return backend_->hasMesh();
}
NavMeshBuildInfo NavigationModule::buildInfo() const {
    return backend_->buildInfo();
}

bool NavigationModule::calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    return backend_->calculatePath(from, to, path);
}

std::optional<Vec3> NavigationModule::samplePosition(Vec3 point, float maxDistance) {
    return backend_->samplePosition(point, maxDistance);
}

void NavigationModule::afterUpdate() {
    backend_->update();
}

void NavigationModule::endOfFrame() {
    backend_->settle();
}

void NavigationModule::sceneLoaded(Scene& /*scene*/) {
    // The whole mesh is rebuilt, whichever scene has loaded.
    backend_->rebuild();
}

void NavigationModule::sceneUnloading(Scene& /*scene*/) {
    backend_->dropWorld();
}

void NavigationModule::adoptLoadedScenes() {
    // Components enabled before the module existed told nobody; take them on now.
    std::vector<Scene*> scenes{&engine_.scenes().persistentScene()};
    if (Scene* s = engine_.scenes().activeScene()) scenes.push_back(s);
    for (Scene* s : scenes) {
        for (NavMeshGeometry* g : s->findObjectsOfType<NavMeshGeometry>())
            if (g->isActiveAndEnabled()) backend_->addGeometry(*g);
    }
    // A second pass, so the geometry of both scenes is registered before the first obstacle or
    // agent.
    for (Scene* s : scenes) {
        for (NavMeshObstacle* o : s->findObjectsOfType<NavMeshObstacle>())
            if (o->isActiveAndEnabled()) backend_->addObstacle(*o);
        for (NavMeshAgent* a : s->findObjectsOfType<NavMeshAgent>())
            if (a->isActiveAndEnabled()) backend_->addAgent(*a);
    }
    // A scene that is still loading is skipped, as sceneLoaded() will build the mesh once it is
    // ready.
    if (Scene* s = engine_.scenes().activeScene(); s && !s->loading()) backend_->rebuild();
}

void installNavigation(Engine& engine) {
    installNavigation(engine, NavigationSettings{});
}

void installNavigation(Engine& engine, const NavigationSettings& settings) {
    // A second install keeps the existing module and drops the settings passed in; setSettings()
    // is the way to change them.
    if (engine.service<NavigationModule>()) {
        log::warn("navigation: the module is installed already");
        return;
    }
    NavigationModule& m = engine.addModule(std::make_unique<NavigationModule>(engine, settings));
    m.adoptLoadedScenes();
}

} // namespace engine
