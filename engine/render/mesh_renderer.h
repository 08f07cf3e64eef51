#pragma once
// Draws a mesh with one material per sub-mesh.
//
// sharedMaterials() are the materials as assigned (often shared by many renderers:
// editing one changes them all). materials() gives this renderer its own copies on
// first access (copy-on-write) so that an edit touches only this renderer; the
// shared ones stay as they were. Renderers whose materials differ only in "_Color"
// or "_EmissionColor" are still drawn in one batch.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_registry.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);
    /// A copy shares the original's materials as its shared ones: its own instances
    /// are made again on its first materials() call.
    MeshRenderer(const MeshRenderer& other);

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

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

    bool castShadows = true;
    bool receiveShadows = true;

    /// Light this renderer gives off on top of its materials' emission (linear RGB;
    /// black, the default, adds nothing): an object under the crosshair glows a little
    /// without its materials being copied or edited.
    Color highlight() const { return highlight_; }
    void setHighlight(Color c) { highlight_ = c; }

    /// World bounds of the mesh (a box around the transformed local bounds).
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;

    detail::RegistrySlot& registrySlot() { return slot_; }

private:
    MeshPtr mesh_;
    std::vector<MaterialPtr> materials_;
    bool instanced_ = false;
    Color highlight_{0, 0, 0, 0};
    detail::RegistrySlot slot_;
};

} // namespace engine
