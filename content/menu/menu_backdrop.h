#pragma once
// The picture behind the main menu: a sunny corner of the town with the shop in the
// middle, seen from across the street by a slowly drifting camera.
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/math/vec.h"

namespace Vellmora::content {

/// Sways the menu camera from side to side while it keeps looking at one point.
class MenuCameraDrift : public engine::Component {
public:
    engine::Vec3 basePosition{};
    engine::Vec3 lookAt{};
    float sway = 1.6f;    ///< metres to each side
    float period = 40.0f; ///< seconds for one sway there and back

    void onUpdate() override;
};

/// Builds the street, the light and the camera (tagged "MainCamera").
void buildMenuBackdrop(engine::Scene& scene);

} // namespace Vellmora::content
