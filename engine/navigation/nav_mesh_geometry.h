#pragma once
// Static geometry that the navigation mesh is built from.
//
// Attach it next to the collider of floors, pavements, walls, buildings and furniture.
// Every enabled one counts when the mesh is built (scene load or rebuild()); changes
// made later take effect at the next rebuild(). Recast decides what is walkable from
// the slope and the head room; `notWalkable` keeps the tops of this geometry (roofs,
// counters) off the mesh while it still blocks.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/navigation/backend_slot.h"

namespace engine {

namespace navdetail {
class Backend;
}

class NavMeshGeometry : public Component {
public:
    enum class Shape { Box, Mesh };

    NavMeshGeometry() = default;
    /// A box of `size` metres around `center`, both in local space.
    NavMeshGeometry(Vec3 center, Vec3 size);

    Shape shape() const { return shape_; }

    /// A solid box in local space: it follows the object's world placement and scale.
    /// Sizes must be finite and not negative; bad values are refused with a log line.
    void setBox(Vec3 center, Vec3 size);
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }

    /// A triangle surface in local space (three indices per triangle). Triangles count
    /// from either side; a closed mesh is a surface, not a solid (use boxes for solids).
    /// Refused with a log line when a vertex is not finite or an index is out of range.
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    bool notWalkable() const { return notWalkable_; }
    void setNotWalkable(bool value) { notWalkable_ = value; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationModule;
    friend class navdetail::Backend;
    Shape shape_ = Shape::Box;
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    bool notWalkable_ = false;
    navdetail::BackendSlot slot_;
};

} // namespace engine
