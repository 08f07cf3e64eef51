#include "game/player/camera_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/core/saved_keys.h"
#include "game/player/control_scheme.h"
#include "game/player/look_sensitivity.h"
#include "game/player/touch_controls.h"

namespace Vellmora {

namespace {

/// A pixel of the look pad turns the view as far as the rotation speeds (degrees a
/// second) do in this time: the turn the pad gave at 60 frames a second, now at any.
constexpr float kTouchSecondsPerPixel = 1.0f / 60.0f;

/// The look multiplier of the settings, within what the slider can set: a broken saved
/// value would otherwise invert the look or turn every angle into NaN for good.
float sensitivity() {
    return boundedLookSensitivity(
        engine::Prefs::getFloat(Keys::MouseSensivity, kDefaultLookSensitivity));
}

/// One wrap by a full turn each way, then the limits.
float wrapOnceAndClamp(float angle, float lo, float hi) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, lo, hi);
}

engine::Transform& mainCameraTransform(engine::Transform& fallback) {
    engine::Camera* main = engine::Camera::main();
    return main ? main->transform() : fallback;
}

} // namespace

void CameraScript::onAwake() {
    Instance = this;
}

void CameraScript::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void CameraScript::onStart() {
    Initialize();
    firstPosition = mainCameraTransform(transform()).localPosition();
}

void CameraScript::Initialize() {
    const engine::Vec3 e = transform().eulerAngles();
    h = e.y;
    // Angles read back in [0, 360): a camera tilted 10 degrees up reads 350, which the
    // pitch limits would turn into looking straight down. Read it as -10.
    v = e.x > 180.0f ? e.x - 360.0f : e.x;
    cameraTransform = &gameObject();
    // Blending from the all-zero start would sweep in from nowhere; start where the
    // camera looks.
    if (smoothRotation == engine::Quat{0, 0, 0, 0}) smoothRotation = engine::Quat::euler(v, h, 0);
}

float CameraScript::SmoothingFactor(float dampening) {
    const float s = 100.0f / dampening;
    return 1.0f / (80.0f * std::exp(-0.02f * s) + 1.0f);
}

void CameraScript::ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom& before) {
    if (now.look && !before.look) pointerUpdatesToDiscard_ = 2;
    setEnabled(now.look);
}

void CameraScript::onLateUpdate() {
    float dh = 0, dv = 0;
    if (pointerUpdatesToDiscard_ > 0) {
        --pointerUpdatesToDiscard_;
    } else if (touchScheme()) {
        // The pad's turn is in pixels, like the mouse's: a swipe turns the view as far
        // at any frame rate.
        const Touchpad* pad = Touchpad::Instance.get();
        const float ph = pad ? pad->HorizontalValue : 0.0f;
        const float pv = pad ? pad->VerticalValue : 0.0f;
        dh = ph * horizontalRotationSpeed * kTouchSecondsPerPixel * sensitivity();
        dv = pv * verticalRotationSpeed * kTouchSecondsPerPixel;
    } else {
        // Mouse axes are per-frame deltas already.
        dh = engine::Input::getAxis("Mouse X") * horizontalRotationSpeed * sensitivity();
        dv = engine::Input::getAxis("Mouse Y") * verticalRotationSpeed;
    }

    h = wrapOnceAndClamp(h + dh, -360.0f, 360.0f);
    // Moving up looks up (negative pitch).
    v = wrapOnceAndClamp(v - dv * sensitivity(), minVerticalAngle, maxVerticalAngle);

    newRotation = engine::Quat::euler(v, h, 0);
    smoothRotation = engine::slerp(smoothRotation, newRotation, SmoothingFactor(rotationDampening));
    const engine::Vec3 e = smoothRotation.eulerAngles();
    smoothRotation = engine::Quat::euler(e.x, e.y, 0);
    if (engine::GameObject* cam = cameraTransform.get())
        cam->transform().setRotation(smoothRotation);

    if (fCamShakeImpulse > 0) shakeCamera();
}

void CameraScript::shakeCamera() {
    const float i = fCamShakeImpulse;
    engine::Transform& cam = mainCameraTransform(transform());
    const engine::Vec3 offset{engine::Random::range(-i, i), engine::Random::range(-i, i),
                              engine::Random::range(-i, i)};
    cam.setLocalPosition(cam.localPosition() + offset * 0.25f);
    fCamShakeImpulse = i + engine::Time::deltaTime() * i * -4.0f;
    if (fCamShakeImpulse < 0.01f) fCamShakeImpulse = 0;
}

} // namespace Vellmora
