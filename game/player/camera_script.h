#pragma once
// Turns the first-person camera from the mouse or the look pad, with pitch limits,
// the stored sensitivity and a fixed per-frame smoothing; can shake the camera.
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "game/core/play_suspension.h"
#include "game/engine_types.h"

namespace Vellmora {

class CameraScript : public engine::Component, public PlayParticipant {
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

    /// Looks around while play allows it. When looking starts again, the pointer
    /// movement of that frame and the next (the jump of a pointer locked again) is
    /// not looking around.
    void ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom& before) override;

    /// The per-frame smoothing factor for a dampening value.
    static float SmoothingFactor(float rotationDampening);

private:
    int pointerUpdatesToDiscard_ = 0;
};

} // namespace Vellmora
