#pragma once
// A simulated body. Every collider on its object and on descendants (up to the next
// Rigidbody) is part of it; triggers among them move with it but stay triggers.
//
// Dynamic bodies are stepped at the fixed physics rate (50 Hz) and their object's
// transform is written back after every step (no interpolation). Moving the transform
// in code teleports the body (its velocity is kept). Kinematic bodies do not respond
// to forces or contacts; they are moved in code (a teleport: they carry no velocity).
// The body's origin and centre of mass are its object's position.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_link.h"

namespace engine {

enum class ForceMode : std::uint8_t {
    Force,          ///< newtons, applied over the next physics step
    Acceleration,   ///< m/s^2 over the next physics step, whatever the mass
    Impulse,        ///< newton-seconds, at once
    VelocityChange, ///< m/s, at once, whatever the mass
};

/// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 7u,
    FreezeRotation = 7u << 3,
    FreezeAll = 63u,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    /// Kilograms, above 0 (default 1).
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Linear drag in 1/s: the velocity loses about drag * dt of itself every step.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    /// Metres per second, world space.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    /// Ignored for kinematic bodies, and (Force, Acceleration) while the body is not
    /// simulated yet; Impulse and VelocityChange then change the starting velocity.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Newton-metres (or the matching unit of the mode) about world axes.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// At rest and no longer simulated until something touches or moves it.
    bool isSleeping() const;
    void wakeUp();

    /// The simulated placement (equals the transform after each step).
    Vec3 position() const;
    Quat rotation() const;

    void onEnable() final;
    void onDisable() final;

private:
    friend struct physics_detail::Access;
    void settingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    physics_detail::BackendLink<physics_detail::BodyProxy> link_;
};

} // namespace engine
