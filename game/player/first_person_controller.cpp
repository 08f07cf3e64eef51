#include "game/player/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/core/hud_notices.h"
#include "game/player/control_scheme.h"
#include "game/player/fps_hand_rotator.h"
#include "game/player/hero_player_script.h"
#include "game/player/touch_controls.h"
#include "game/sound/audio_manager.h"

namespace Vellmora {

using engine::Vec3;

void FirstPersonController::onAwake() {
    Instance = this;
}

void FirstPersonController::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void FirstPersonController::onStart() {
    _controller = getComponent<engine::CharacterController>();
}

void FirstPersonController::onUpdate() {
    JumpAndGravity();
    GroundedCheck();
    Move();
}

void FirstPersonController::onLateUpdate() {
    RotationUpdate();
}

float FirstPersonController::SnapToThousandths(float value) {
    // nearbyint rounds exact halves to the even neighbour in the default rounding mode.
    return std::nearbyint(value * 1000.0f) / 1000.0f;
}

HeroPlayerScript* FirstPersonController::player() const {
    if (HeroPlayerScript* own = getComponent<HeroPlayerScript>()) return own;
    return HeroPlayerScript::Instance.get();
}

bool FirstPersonController::handIsFree() const {
    const FPSHandRotator* hands = FPSHandRotator::Instance.get();
    return !hands || hands->Current_HandType == Hand_Type::Free;
}

bool FirstPersonController::isCarrying() const {
    const HeroPlayerScript* p = player();
    return p && p->isHoldingBox;
}

void FirstPersonController::spendStamina() {
    lastStaminaSpendTime = engine::Time::time();
    HeroPlayerScript* p = player();
    if (!p) return;
    p->Stamina -= 1;
    if (HudNotices* hud = HudNotices::Get()) hud->UpdateStamina();
}

void FirstPersonController::breathe() {
    AudioManager* am = AudioManager::Instance.get();
    if (!am || am->isBusy()) return;
    // The breath is a one-shot, which does not make the shared source busy: without
    // this, a held Shift would start a new breath every frame.
    const float now = engine::Time::time();
    if (now < breathingEndsAt_) return;
    am->Play_Audio_Breathing();
    breathingEndsAt_ = now + (am->Audio_Breathing ? am->Audio_Breathing->length() : 0.0f);
}

void FirstPersonController::JumpAndGravity() {
    if (!touchScheme() && engine::Input::getKeyUp(engine::KeyCode::Space)) Jump();
    // Keeps the capsule pressed to the floor.
    if (Grounded && _verticalVelocity < 0) _verticalVelocity = -2.0f;
    // A fall has a negative speed, so this bound never stops it.
    if (_verticalVelocity < _terminalVelocity)
        _verticalVelocity += Gravity * engine::Time::deltaTime();
}

void FirstPersonController::ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom&) {
    setEnabled(now.control);
}

void FirstPersonController::Jump() {
    if (!canJump) return;
    // A scene that set gravity upwards gets no jump rather than a NaN speed.
    _verticalVelocity = std::sqrt(std::max(0.0f, JumpHeight * -2.0f * Gravity));
    Grounded = false;
    if (AudioManager* am = AudioManager::Instance.get()) am->Play_Jump();
    startRoutine(ResetJump());
}

engine::Routine FirstPersonController::ResetJump() {
    canJump = false;
    co_await engine::Wait(1.0);
    canJump = true;
}

void FirstPersonController::GroundedCheck() {
    const Vec3 p = transform().position();
    const Vec3 centre{p.x, p.y - GroundedOffset, p.z};
    bool hit = false;
    for (engine::Collider* c : engine::Physics::overlapSphere(centre, GroundedRadius, GroundLayers,
                                                              engine::QueryTriggers::Ignore)) {
        // The body's own capsules (and anything it carries) are no ground.
        if (c->transform().isChildOf(transform())) continue;
        hit = true;
        break;
    }
    Grounded = hit;
}

void FirstPersonController::Move() {
    const bool touch = touchScheme();
    float x = 0, y = 0;
    if (touch) {
        if (const SimpleJoystick* stick = SimpleJoystick::Instance.get()) {
            x = stick->HorizontalValue;
            y = stick->VerticalValue;
        }
    } else {
        x = engine::Input::getAxis("Horizontal");
        y = engine::Input::getAxis("Vertical");
    }
    _input = {x, y};
    const bool hasInput = !(x * x + y * y < 1e-10f);
    float target = hasInput ? MoveSpeed : 0.0f;

    // Sprinting raises the target whether or not the body moves, and costs a point per
    // period while stamina lasts; the hands must be empty for the extra speed.
    auto sprint = [&](float period) {
        const HeroPlayerScript* p = player();
        if (!p || p->Stamina > 4) {
            if (handIsFree() && !isCarrying()) target = SprintSpeed;
            isRunning = true;
            if (engine::Time::time() > lastStaminaSpendTime + period) spendStamina();
        } else {
            isRunning = false;
            breathe();
        }
    };
    if (!touch) {
        if (engine::Input::getKey(engine::KeyCode::LeftShift)) sprint(0.1f);
        if (engine::Input::getKeyUp(engine::KeyCode::LeftShift)) isRunning = false;
    } else if (std::fabs(x) > 0.75f || std::fabs(y) > 0.75f) {
        sprint(0.05f);
    } else {
        isRunning = false;
    }

    const float t = std::clamp(engine::Time::deltaTime() * SpeedChangeRate, 0.0f, 1.0f);
    _speed = SnapToThousandths(_speed + (target - _speed) * t);

    Vec3 direction{};
    if (!hasInput) {
        if (engine::Animation* hands = animation_Hand.get(); hands && hands->isPlaying())
            hands->stop();
    } else {
        direction = transform().right() * x + transform().forward() * y;
        Play_Player_Walk();
    }

    engine::CharacterController* cc = _controller.get();
    if (!cc || !cc->enabled()) return;
    // Normalised: a diagonal is no faster than straight ahead.
    const float dt = engine::Time::deltaTime();
    cc->move(direction.normalized() * (_speed * dt) + Vec3{0, _verticalVelocity, 0} * dt);
}

void FirstPersonController::Play_Player_Walk() {
    const float now = engine::Time::time();
    if (now <= LastTimeWalkSound + WalkSoundPeriod) return;
    if (engine::AudioSource* src = audioSourceWalk.get()) {
        src->setPitch(engine::Random::range(1.0f, 1.5f));
        if (src->isActiveAndEnabled() && src->clip()) src->play();
    }
    LastTimeWalkSound = now;
    if (engine::Animation* hands = animation_Hand.get(); hands && !hands->isPlaying())
        hands->play();
    WalkSoundPeriod =
        isRunning ? engine::Random::range(0.25f, 0.5f) : engine::Random::range(0.4f, 0.75f);
}

void FirstPersonController::RotationUpdate() {
    engine::GameObject* cam = Camera.get();
    if (!cam) return;
    const engine::Quat camWorld = cam->transform().rotation();
    const Vec3 own = transform().eulerAngles();
    transform().setEulerAngles({own.x, camWorld.eulerAngles().y, own.z});
    // The camera rides on the body: turning the body must not turn the view a second
    // time (nor, while the camera's own turning is disabled, keep spinning it).
    if (cam->transform().isChildOf(transform())) cam->transform().setRotation(camWorld);
}

} // namespace Vellmora
