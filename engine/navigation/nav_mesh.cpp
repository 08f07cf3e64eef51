/*
 * Forwards the free path queries to the current engine's navigation module and, where none is
 * installed, answers with false or nullopt.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/core/log.h"
#include "engine/navigation/navigation_module.h"

namespace engine {

float NavMeshPath::length() const {
    float sum = 0;
    // Starting at 1 gives each corner a predecessor; a path of none or one sums to 0.
    for (std::size_t i = 1; i < corners.size(); ++i)
        sum += distance(corners[i - 1], corners[i]);
    return sum;
}

namespace {
NavigationModule* module() {
    NavigationModule* m = NavigationModule::current();
    static bool warned = false;
    if (!m && !warned) {
        warned = true;
        log::warn("NavMesh: no navigation module is installed (installNavigation)");
    }
    return m;
}
} // namespace

namespace NavMesh {

bool calculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    // Cleared before the lookup, so a reused path reads Invalid without a module.
    path.clear();
    NavigationModule* m = module();
    return m && m->calculatePath(from, to, path);
}

std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) {
    NavigationModule* m = module();
    return m ? m->samplePosition(point, maxDistance) : std::nullopt;
}

// Uses current() directly, so polling logs no warning.
bool hasMesh() {
    NavigationModule* m = NavigationModule::current();
    return m && m->hasMesh();
}

} // namespace NavMesh

} // namespace engine
