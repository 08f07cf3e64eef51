#pragma once
// A walking capsule that moves only when told to, sliding along what it touches.
//
// The capsule stays upright (world y) whatever its object's rotation. It keeps
// `skinWidth` between itself and every solid collider, climbs steps up to `stepOffset`
// high, walks up slopes up to `slopeLimit` degrees and treats steeper surfaces as walls.
// It is a collider itself: rays hit it, dynamic bodies collide with it, and it enters
// trigger volumes like any body. It pushes nothing: components on its object receive
// onControllerHit for every collider touched during a move (once per collider per
// move) and may push bodies from there. Colliders on its own object and descendants
// (a carried item) never block it. A disabled controller does not move and takes no
// part in collisions.
#include <cstdint>

#include "engine/math/vec.h"
#include "engine/physics/collider.h"

namespace engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController() : Collider(Shape::Controller) {}
    CharacterController(float radius, float height, Vec3 center = {});

    /// Moves by `displacement` (world metres) with collisions and returns what was
    /// touched: Below (ground), Sides, Above (ceiling). Non-finite input is refused.
    CollisionFlags move(Vec3 displacement);
    /// Touched the ground during the last move.
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    /// Displacement actually made by the last move over that frame's delta time.
    Vec3 velocity() const { return velocity_; }

    /// Metres; radius follows the larger of the x and z world scales, height the y scale.
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Full height including both caps (at least 2 * radius in effect).
    float height() const { return height_; }
    void setHeight(float height);
    /// Capsule centre in local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float metres);
    /// Degrees in [0, 90].
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees);
    /// Gap kept to solid colliders, metres, above 0.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float metres);

private:
    friend struct physics_detail::Access;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 center_{};
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{};
};

} // namespace engine
