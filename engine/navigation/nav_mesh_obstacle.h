#pragma once
// A movable obstacle that carves the navigation mesh: shelves, doors, carts.
//
// Enabled, it cuts its footprint (grown by the agent radius) out of the mesh; disabled
// or destroyed, the hole closes. A closed door is an enabled obstacle in a wall gap,
// an open door the same obstacle disabled. Changes are in force for every path asked
// for afterwards, in the same frame. Moving the object re-carves it, at most every
// NavigationSettings::obstacleMoveInterval seconds. A box turns with the object's yaw
// only (tilts are ignored); its vertical extent counts together with the agent height,
// so an obstacle that hangs lower than an agent's head blocks too.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/navigation/backend_slot.h"

namespace engine {

namespace navdetail {
class Backend;
}

class NavMeshObstacle : public Component {
public:
    enum class Shape { Box, Cylinder };

    NavMeshObstacle() = default;
    /// A box of `size` metres around `center` (local space).
    NavMeshObstacle(Vec3 center, Vec3 size);

    Shape shape() const { return shape_; }
    /// Box in local space, scaled by the object's scale. Sizes must be finite and > 0.
    void setBox(Vec3 center, Vec3 size);
    /// Upright cylinder around `center` (local space); radius scales with the larger
    /// horizontal scale, height with the vertical one. Values must be finite and > 0.
    void setCylinder(Vec3 center, float radius, float height);

    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    float radius() const { return radius_; }
    float height() const { return height_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationModule;
    friend class navdetail::Backend;
    void changed();

    Shape shape_ = Shape::Box;
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    navdetail::BackendSlot slot_;
};

} // namespace engine
