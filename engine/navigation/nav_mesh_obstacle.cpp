/*
 * Keeps a box or cylinder that carves the mesh and reports it to the navigation backend. Accepted
 * shape changes go through changed(), which reaches the backend only while the slot is valid;
 * enabling registers the obstacle and disabling removes it.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/navigation/detour/backend.h"

namespace engine {

NavMeshObstacle::NavMeshObstacle(Vec3 center, Vec3 size) {
    setBox(center, size);
}

void NavMeshObstacle::setBox(Vec3 center, Vec3 size) {
    // Zero sizes are refused here, and a refused box leaves shape and backend as they were.
    if (!center.finite() || !size.finite() || !(size.x > 0) || !(size.y > 0) || !(size.z > 0)) {
        log::warn("NavMeshObstacle: refused a box with a non-finite centre or a bad size");
        return;
    }
    shape_ = Shape::Box;
    center_ = center;
    size_ = size;
    changed();
}

void NavMeshObstacle::setCylinder(Vec3 center, float radius, float height) {
    if (!center.finite() || !std::isfinite(radius) || !std::isfinite(height) || !(radius > 0) ||
        !(height > 0)) {
        log::warn("NavMeshObstacle: refused a cylinder with a non-finite centre or a bad size");
        return;
    }
    // The box size stays stored, so shape_ decides which dimensions apply.
    shape_ = Shape::Cylinder;
    center_ = center;
    radius_ = radius;
    height_ = height;
    changed();
}

void NavMeshObstacle::changed() {
    if (!slot_.valid()) return;
    if (navdetail::Backend* b = NavigationModule::backend()) b->obstacleChanged(*this);
}

void NavMeshObstacle::onEnable() {
    if (navdetail::Backend* b = NavigationModule::backend()) b->addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
    // Without a valid slot there is nothing to remove.
    if (!slot_.valid()) return;
    if (navdetail::Backend* b = NavigationModule::backend()) b->removeObstacle(*this);
}

} // namespace engine
