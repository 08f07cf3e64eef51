#pragma once
// Base of every collision shape attached to a game object.
//
// A collider without a Rigidbody on its object or an ancestor is static: it does not
// fall, but moving its transform in code moves it (the move is picked up at the next
// physics step, or at Physics::syncTransforms()). A collider below a Rigidbody is part
// of that body (a compound shape) and moves with it.
//
// Sizes are given in the object's local space and follow its world (lossy) scale.
// A trigger collider does not block anything; it reports onTriggerEnter / Stay / Exit
// to the components of both objects of each overlapping pair (see physics_module.h).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/physics_link.h"
#include "engine/physics/world_bounds.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    enum class Shape : std::uint8_t { Box, Sphere, Capsule, Mesh, Controller };

    Collider(const Collider&) = default;
    ~Collider() override;

    Shape shape() const { return shape_; }

    bool isTrigger() const { return isTrigger_; }
    /// Takes effect at once: a trigger made solid ends its trigger pairs with exits
    /// (pairs with another trigger go on), a solid made a trigger starts reporting at
    /// the next physics step. Character controllers are never triggers.
    void setIsTrigger(bool trigger);

    /// The Rigidbody this collider moves with (nearest enabled one on its object or an
    /// ancestor), or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// World-space box around the collider, from its current settings and transform.
    WorldBounds bounds() const;

    /// The object's layer, read when asked (queries filter with it).
    int layer() const;

    // Registration with the physics world; not meant to be overridden further.
    void onEnable() final;
    void onDisable() final;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    /// Tells the physics world that a size, offset or mesh changed.
    void notifyShapeChanged();

private:
    friend struct physics_detail::Access;
    Shape shape_;
    bool isTrigger_ = false;
    physics_detail::BackendLink<physics_detail::ColliderProxy> link_;
};

} // namespace engine
