#pragma once
// The first-person hands rig: two forearms with hands, a hammer and a broom (hidden
// until chosen), each with its clip: the hands' walk bob, the hammer's swing and the
// broom's sweep.
#include "engine/core/scene.h"

namespace Vellmora::content {

struct HandsRig {
    engine::GameObject* rig = nullptr; ///< carries the walk bob and FPSHandRotator
    engine::GameObject* hammer = nullptr;
    engine::GameObject* broom = nullptr;
};

/// Builds the rig under `camera`, in the camera's local space (metres).
HandsRig buildHands(engine::Scene& scene, engine::Transform& camera);

} // namespace Vellmora::content
