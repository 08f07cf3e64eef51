#pragma once
// What a CharacterController touched during a move; sent to the components of the
// controller's object through onControllerHit.
#include "engine/math/vec.h"
#include "engine/physics/collider.h"

namespace engine {

class CharacterController;
class Rigidbody;

struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    /// Contact point on the collider's surface and its normal (towards the controller).
    Vec3 point{};
    Vec3 normal{};
    /// Unit direction of the sweep that touched the collider (e.g. down when landing).
    Vec3 moveDirection{};
    /// How far the controller had travelled along moveDirection in that sweep, metres.
    float moveLength = 0.0f;

    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
    /// The touched body, if the collider is part of one (the game pushes it).
    Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

} // namespace engine
