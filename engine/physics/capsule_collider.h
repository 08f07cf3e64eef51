#pragma once
#include "engine/math/vec.h"
#include "engine/physics/collider.h"

namespace engine {

/// A capsule along one local axis. `height` is the full length including both caps;
/// below 2 * radius the capsule is a sphere. The radius follows the larger world scale
/// of the two other axes, the height the world scale of its own axis.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    CapsuleCollider(float radius, float height, int direction = 1, Vec3 center = {});

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    /// Local axis: 0 = x, 1 = y, 2 = z. Other values are refused with a log line.
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    Vec3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
