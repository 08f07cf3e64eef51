#pragma once
#include "content/scene_parts.h"

namespace Vellmora::content {

/// The open/closed card hanging on the store's door, flipped by the player. It hangs
/// on the door's moving panel ("StoreDoor/Leaf") so that it swings with the door, or
/// at the doorway when there is no door. `inside` is a point inside the store.
engine::GameObject& buildHangingSign(engine::Scene& scene, const TownAnchors& town,
                                     engine::Vec3 inside);

} // namespace Vellmora::content
