/*
 * Keeps the registry informed of what a mesh renderer draws. Enabling registers it under its slot
 * and starts watching its transform; changes are then reported through that slot as content,
 * placement or highlight. Materials stay shared until materials() replaces them with clones.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
    if (material) materials_.push_back(std::move(material));
}

// Each Setting holds a pointer to its owner, so both are built anew around this object; a copied
// pointer would report changes to the original renderer.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), TransformObserver(other), castShadows(*this, other.castShadows),
      receiveShadows(other.receiveShadows), occluder(*this, other.occluder), mesh_(other.mesh_),
      farMesh_(other.farMesh_), farDistance_(other.farDistance_), materials_(other.materials_) {}

MeshRenderer::Setting& MeshRenderer::Setting::operator=(bool value) {
    if (value != value_) {
        value_ = value;
        owner_->contentChanged();
    }
    return *this;
}

// Compares exactly and returns early on an equal colour, so setting the same highlight every frame
// reports nothing.
void MeshRenderer::setHighlight(Color c) {
    if (c.r == highlight_.r && c.g == highlight_.g && c.b == highlight_.b && c.a == highlight_.a)
        return;
    highlight_ = c;
    RenderRegistry::instance().changed(slot_, DrawCache::kHighlight);
}

void MeshRenderer::setMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    contentChanged();
}

void MeshRenderer::setFarMesh(MeshPtr mesh, float distance) {
    farMesh_ = std::move(mesh);
    // NaN and negative distances draw the far mesh everywhere past the camera.
    farDistance_ = distance > 0.0f ? distance : 0.0f;
    contentChanged();
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    instanced_ = false;
    contentChanged();
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    if (!instanced_) {
        // Clones replace the shared pointers in place, and null entries stay null, so each
        // material keeps its index.
        for (MaterialPtr& m : materials_)
            if (m) {
                auto copy = m->clone();
                copy->name = m->name + " (Instance)";
                m = std::move(copy);
            }
        // Later calls return the same copies until setSharedMaterials() clears the flag.
        instanced_ = true;
        contentChanged();
    }
    return materials_;
}

void MeshRenderer::setMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    instanced_ = true;
    contentChanged();
}

MaterialPtr MeshRenderer::material() {
    const auto& m = materials();
    return m.empty() ? nullptr : m[0];
}

Bounds MeshRenderer::worldBounds() const {
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!mesh_) return {transform().position(), {}};
    const Bounds& b = mesh_->bounds();
    const Mat4& m = transform().localToWorldMatrix();
    const Vec3 c = m.transformPoint(b.center);
    // Extents of a transformed box: sum of |axis| * extent per world axis.
    Vec3 e{};
    // Absolute values keep opposite signs from cancelling: half extents of 1 turned 45 degrees
    // about y give 0.707 + 0.707 = 1.414 along x and z, and still 1 along y.
    for (int row = 0; row < 3; ++row) {
        const float v = std::fabs(m.at(row, 0)) * b.extents.x +
                        std::fabs(m.at(row, 1)) * b.extents.y +
                        std::fabs(m.at(row, 2)) * b.extents.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
    }
    return {c, e};
}

// Registers before observing, so transformChanged() finds the slot registered; onDisable() undoes
// both in reverse.
void MeshRenderer::onEnable() {
    RenderRegistry::instance().add(*this, slot_);
    transform().addObserver(*this);
}

void MeshRenderer::onDisable() {
    transform().removeObserver(*this);
    RenderRegistry::instance().remove(*this, slot_);
}

void MeshRenderer::transformChanged() {
    RenderRegistry::instance().changed(slot_, DrawCache::kPlacement);
}

void MeshRenderer::contentChanged() {
    RenderRegistry::instance().changed(slot_, DrawCache::kContent);
}

} // namespace engine
