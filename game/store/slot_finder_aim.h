#pragma once
// Where the slot finder sits: while an order box is carried, at the point of a shelf
// (or whatever else) the player looks at, level with the floor and turned with the
// view, so that the slots it holds are those of the level in front of the crosshair.
// Otherwise its volume is off and lists nothing.
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "game/engine_types.h"

namespace Vellmora {

class SlotFinderAim : public engine::Component {
public:
    engine::Ref<engine::GameObject> Eye;     ///< the first-person camera
    engine::Ref<engine::BoxCollider> Volume; ///< the slot finder's trigger volume
    float Reach = 2.0f;                      ///< metres from the eye
    engine::LayerMask Layers = engine::LayerMask::all().without(2); ///< what the aim meets

    void onStart() override;
    /// After the camera has turned for this frame.
    void onLateUpdate() override;

private:
    void setOn(bool on);
};

} // namespace Vellmora
