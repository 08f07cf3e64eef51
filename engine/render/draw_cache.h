#pragma once
// What the frame builder keeps of every enabled mesh renderer between frames: its world
// matrix, bounding sphere, layer and parts (a sub-mesh with its material and batch),
// placed in a culling grid. A renderer is prepared when it is enabled and again only
// when it says that something changed (placement, layer, mesh, materials, shadow
// setting) or when a material or mesh it uses is edited; a frame of things that stand
// still reads the prepared copies and nothing else.
#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/draw_tables.h"
#include "engine/render/render_grid.h"

namespace engine {

class MeshRenderer;

/// One sub-mesh of a renderer with the material it is drawn with.
struct DrawPart {
    std::uint32_t batch = kNoId;    ///< BatchTable id
    std::uint32_t material = kNoId; ///< MaterialTable id
    std::uint32_t triangles = 0;
    bool transparent = false;
    bool sky = false; ///< a sky material on a mesh draws nothing (the sky has its own pass)
};

struct DrawItem {
    Mat4 model;
    Vec3 centre;
    float radius = 0;
    MeshRenderer* renderer = nullptr;
    std::uint32_t mesh = kNoId; ///< MeshTable id; also the id of its shadow batch
    /// The cheaper mesh drawn beyond `farDistanceSq` (squared metres from the camera);
    /// its parts follow the near ones.
    std::uint32_t farMesh = kNoId;
    float farDistanceSq = 0;
    std::uint32_t firstPart = 0;
    std::uint32_t partCount = 0;
    std::uint32_t farPartCount = 0;
    /// The renderer's highlight, added to its instances' emission.
    Color highlight{0, 0, 0, 0};
    std::uint8_t layer = 0;
    bool drawn = false;    ///< has triangles and a material: it is in the grid
    bool shadow = false;   ///< casts into the sun's shadow map
    bool occluder = false; ///< hides what stands behind it (MeshRenderer::occluder)
    std::uint8_t dirty = 0;
};

class DrawCache {
public:
    /// What changed; a highlight alone is copied, nothing is prepared for it.
    enum Change : std::uint8_t { kPlacement = 1, kContent = 2, kHighlight = 4 };

    /// A new item for `r`, prepared at the next refresh; returns its index.
    std::uint32_t add(MeshRenderer& r);
    /// Drops item `i`; the last item moves into its place and its renderer is told.
    void remove(std::uint32_t i);
    void changed(std::uint32_t i, Change what);
    /// Prepares changed items and picks up edited materials and meshes.
    void refresh();

    const std::vector<DrawItem>& items() const { return items_; }
    const DrawPart* parts(const DrawItem& it) const { return parts_.data() + it.firstPart; }
    /// The parts of the far mesh (farPartCount of them; none without one).
    const DrawPart* farParts(const DrawItem& it) const { return parts(it) + it.partCount; }
    const RenderGrid& grid() const { return grid_; }
    const MaterialTable& materials() const { return materials_; }
    const MeshTable& meshes() const { return meshes_; }
    const BatchTable& batches() const { return batches_; }
    /// The items that hide what stands behind them.
    const std::vector<std::uint32_t>& occluders() const { return occluders_; }
    /// Items prepared since the cache was made (what a frame of still things avoids).
    std::uint64_t preparedCount() const { return prepared_; }

private:
    void prepare(std::uint32_t i);
    /// Appends a part per material of `mesh` (already acquired as `meshId`); returns
    /// how many.
    std::uint32_t addParts(const Mesh& mesh, std::uint32_t meshId,
                           const std::vector<MaterialPtr>& materials);
    void releaseContent(DrawItem& it);
    void markAll(const std::vector<std::uint32_t>& ids, bool byMesh);
    void compactParts();

    std::vector<DrawItem> items_;
    std::vector<DrawPart> parts_;
    std::size_t deadParts_ = 0;
    std::vector<std::uint32_t> dirty_;
    RenderGrid grid_;
    MaterialTable materials_;
    MeshTable meshes_;
    BatchTable batches_;
    std::vector<std::uint32_t> scratch_;
    std::vector<std::uint32_t> occluders_;
    bool occludersChanged_ = false;
    std::uint64_t prepared_ = 0;
};

} // namespace engine
