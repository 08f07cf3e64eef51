#include "game/player/camera_script.h"

namespace Vellmora {

void CameraScript::onAwake() {} // unbuilt
void CameraScript::onStart() {} // unbuilt
void CameraScript::onLateUpdate() {} // unbuilt
void CameraScript::onDestroy() {} // unbuilt
void CameraScript::Initialize() {} // unbuilt
void CameraScript::shakeCamera() {} // unbuilt
float CameraScript::SmoothingFactor(float) { return {}; } // unbuilt

} // namespace Vellmora
