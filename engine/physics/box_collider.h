#pragma once
#include "engine/math/vec.h"
#include "engine/physics/collider.h"

namespace engine {

/// A box aligned with its object's axes.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    /// `size` in local metres (each at least 0); `center` in local space.
    explicit BoxCollider(Vec3 size, Vec3 center = {});

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    /// Non-finite or negative sizes are refused with a log line.
    void setSize(Vec3 size);

private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

} // namespace engine
