#pragma once
// Results of physics queries.
#include <cstdint>

#include "engine/core/layers.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"

namespace engine {

/// Whether queries report trigger colliders.
enum class QueryTriggers : std::uint8_t { Collide, Ignore };

/// Every layer except "Ignore Raycast": the default mask of queries.
inline constexpr LayerMask kDefaultRaycastLayers = LayerMask::all().without(Layers::IgnoreRaycast);

struct RaycastHit {
    Vec3 point{};
    /// Surface normal at the point, unit length, facing the ray's origin side.
    Vec3 normal{};
    /// From the ray's origin to the point, metres.
    float distance = 0.0f;
    /// Valid until the collider is destroyed; keep colliderRef() across frames.
    Collider* collider = nullptr;

    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
    Ref<Collider> colliderRef() const { return Ref<Collider>(collider); }
    Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

} // namespace engine
