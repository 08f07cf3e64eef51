#pragma once
// The first-person hands rig: two forearms with relaxed hands (the empty hands), and
// the hammer and the broom (hidden until chosen), each with the arm and the fist that
// hold it, so that a swing or a sweep moves the arm with the tool. Every hand has a
// palm, four fingers and a thumb. Clips: the hands' walk bob, the hammer's swing from
// the elbow and the broom's sweep.
#include "engine/core/scene.h"

namespace Vellmora::content {

struct HandsRig {
    engine::GameObject* rig = nullptr; ///< carries the walk bob and FPSHandRotator
    engine::GameObject* freeHands = nullptr;
    engine::GameObject* hammer = nullptr;
    engine::GameObject* broom = nullptr;
};

/// Builds the rig under `camera`, in the camera's local space (metres).
HandsRig buildHands(engine::Scene& scene, engine::Transform& camera);

} // namespace Vellmora::content
