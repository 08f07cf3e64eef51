/*
 * Stores a box or triangle mesh as build input and registers it with the navigation backend while
 * enabled. Shape changes are only stored here and the backend is not told, so they wait for a
 * rebuild.
 */
#include "engine/navigation/nav_mesh_geometry.h"

#include "engine/core/log.h"
#include "engine/navigation/detour/backend.h"

namespace engine {

// A refused box leaves the default unit box in place.
NavMeshGeometry::NavMeshGeometry(Vec3 center, Vec3 size) {
    setBox(center, size);
}

void NavMeshGeometry::setBox(Vec3 center, Vec3 size) {
    if (!center.finite() || !size.finite() || size.x < 0 || size.y < 0 || size.z < 0) {
        log::warn("NavMeshGeometry: refused a box with a non-finite centre or a bad size");
        return;
    }
    shape_ = Shape::Box;
    center_ = center;
    size_ = size;
    vertices_.clear();
    indices_.clear();
}

void NavMeshGeometry::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    // Seven indices fail, since 7 % 3 is 1; empty lists pass.
    bool ok = indices.size() % 3 == 0;
    for (const Vec3& v : vertices)
        ok = ok && v.finite();
    for (std::uint32_t i : indices)
        ok = ok && i < vertices.size();
    // Everything is checked before a member changes, so a refused mesh keeps the previous shape.
    if (!ok) {
        log::warn("NavMeshGeometry: refused a mesh with non-finite vertices or bad indices");
        return;
    }
    shape_ = Shape::Mesh;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

void NavMeshGeometry::onEnable() {
    if (navdetail::Backend* b = NavigationModule::backend()) b->addGeometry(*this);
}

void NavMeshGeometry::onDisable() {
    if (!slot_.valid()) return;
    if (navdetail::Backend* b = NavigationModule::backend()) b->removeGeometry(*this);
}

} // namespace engine
