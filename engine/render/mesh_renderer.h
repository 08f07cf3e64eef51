#pragma once
// Draws a mesh with one material per sub-mesh.
//
// sharedMaterials() are the materials as assigned (often shared by many renderers:
// editing one changes them all). materials() gives this renderer its own copies on
// first access (copy-on-write) so that an edit touches only this renderer; the
// shared ones stay as they were. Renderers whose materials differ only in "_Color"
// or "_EmissionColor" are still drawn in one batch.
//
// What the frame needs of a renderer is prepared once and kept (see DrawCache); the
// setters, the shadow setting and the object's transform and layer tell the cache
// when to prepare it again.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_registry.h"

namespace engine {

class MeshRenderer : public Component, private TransformObserver {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);
    /// A copy shares the original's materials as its shared ones: its own instances
    /// are made again on its first materials() call.
    MeshRenderer(const MeshRenderer& other);

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh);

    /// A cheaper mesh drawn instead of mesh() where the renderer is more than
    /// `distance` metres from the camera, and in the sun's shadow map beyond that
    /// distance: the same sub-meshes in the same order (the materials apply to it as
    /// they do to mesh()) with fewer triangles. Null, the default, draws mesh() at
    /// every distance.
    void setFarMesh(MeshPtr mesh, float distance);
    const MeshPtr& farMesh() const { return farMesh_; }
    float farDistance() const { return farDistance_; }

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    /// Assigns materials that may be shared with other renderers.
    void setSharedMaterials(std::vector<MaterialPtr> materials);
    /// This renderer's own materials, copied from the shared ones on first access.
    const std::vector<MaterialPtr>& materials();
    /// Assigns materials as this renderer's own (no further copy is made).
    void setMaterials(std::vector<MaterialPtr> materials);

    /// First shared material (null when none).
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void setSharedMaterial(MaterialPtr material) { setSharedMaterials({std::move(material)}); }
    /// First material as this renderer's own copy (null when none).
    MaterialPtr material();
    /// True once materials() made (or setMaterials() gave) this renderer its own copies.
    bool hasInstancedMaterials() const { return instanced_; }

    /// Reads and assigns like a bool; an assignment reaches what is prepared for drawing.
    class Setting {
    public:
        Setting(MeshRenderer& owner, bool value) : owner_(&owner), value_(value) {}
        Setting(const Setting&) = delete;
        Setting& operator=(const Setting& other) { return *this = static_cast<bool>(other); }
        Setting& operator=(bool value);
        operator bool() const { return value_; }

    private:
        MeshRenderer* owner_;
        bool value_;
    };
    Setting castShadows{*this, true};
    bool receiveShadows = true;
    /// A big solid thing whose mesh fills its box (a shelf's back board, a wall): what
    /// stands wholly behind it from the camera's view is not drawn.
    Setting occluder{*this, false};

    /// Light this renderer gives off on top of its materials' emission (linear RGB;
    /// black, the default, adds nothing): an object under the crosshair glows a little
    /// without its materials being copied or edited.
    Color highlight() const { return highlight_; }
    void setHighlight(Color c);

    /// World bounds of the mesh (a box around the transformed local bounds).
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;

    detail::RegistrySlot& registrySlot() { return slot_; }

private:
    void transformChanged() override;
    void contentChanged();

    MeshPtr mesh_;
    MeshPtr farMesh_;
    float farDistance_ = 0;
    std::vector<MaterialPtr> materials_;
    bool instanced_ = false;
    Color highlight_{0, 0, 0, 0};
    detail::RegistrySlot slot_;
};

} // namespace engine
