#pragma once
// Turns the first-person camera from the mouse or the look pad, with pitch limits,
// the stored sensitivity and a fixed per-frame smoothing; can shake the camera.
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "game/engine_types.h"

namespace Vellmora {

class CameraScript : public engine::Component {
public:
    static inline engine::Ref<CameraScript> Instance;
    float horizontalRotationSpeed = 250;
    float verticalRotationSpeed = 150;
    float rotationDampening = 0.75f;
    float minVerticalAngle = -60;
    float maxVerticalAngle = 60;
    float h = 0;
    float v = 0;
    engine::Quat newRotation{0, 0, 0, 0};
    engine::Quat smoothRotation{0, 0, 0, 0};
    engine::Ref<engine::GameObject> cameraTransform;
    float fCamShakeImpulse = 0;
    engine::Vec3 firstPosition{};

    void onAwake() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

    void Initialize();
    void shakeCamera();

    /// The per-frame smoothing factor for a dampening value.
    static float SmoothingFactor(float rotationDampening);
};

} // namespace Vellmora
