#pragma once
#include "engine/math/vec.h"
#include "engine/physics/collider.h"

namespace engine {

/// A sphere; its radius follows the largest axis of the object's world scale.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float radius, Vec3 center = {});

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    /// Metres, at least 0; non-finite or negative values are refused with a log line.
    void setRadius(float radius);

private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

} // namespace engine
