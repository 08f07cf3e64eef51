#pragma once
// First-person movement: walking, sprinting at the cost of stamina, jumping and
// gravity, footsteps and the hands' walk animation; the body turns to the camera's
// yaw after every update.
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/vec.h"
#include "game/core/play_suspension.h"
#include "game/engine_types.h"

namespace Vellmora {

class HeroPlayerScript;

class FirstPersonController : public engine::Component, public PlayParticipant {
public:
    static inline engine::Ref<FirstPersonController> Instance;
    float MoveSpeed = 4;
    float SprintSpeed = 6;
    float SpeedChangeRate = 10;
    float JumpHeight = 1.2f;
    float Gravity = -15;
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    engine::LayerMask GroundLayers = engine::LayerMask::all();
    float _speed = 0;
    float _verticalVelocity = 0;
    float _terminalVelocity = 53;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::GameObject> Camera;
    bool canJump = true;
    engine::Ref<engine::Animation> animation_Hand;
    engine::Ref<engine::AudioSource> audioSourceWalk;
    float LastTimeWalkSound = 0;
    float WalkSoundPeriod = 0.5f;
    engine::Vec2 _input{};
    float lastStaminaSpendTime = 0;
    bool isRunning = false;

    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

    /// Moves while the player has control.
    void ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom& before) override;

    void Jump();
    void Play_Player_Walk();

    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void RotationUpdate();

    /// Current speed smoothing step, exposed for tests: the value snapped to the
    /// nearest thousandth, exact halves to the even neighbour.
    static float SnapToThousandths(float value);

private:
    engine::Routine ResetJump();
    void spendStamina();
    bool handIsFree() const;
    bool isCarrying() const;
    /// The player component holding the stamina: the one on this object, else the
    /// scene's player.
    HeroPlayerScript* player() const;
    /// Out of breath: one breath at a time, and none while the shared source is busy.
    void breathe();
    float breathingEndsAt_ = -1;
};

} // namespace Vellmora
