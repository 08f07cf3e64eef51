// What every fitting template carries for its placement hologram.
#include <algorithm>

#include "content/store/store_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/ambient_occluder.h"
#include "game/store/object_placing.h"

namespace Vellmora::content {

namespace {
/// A floor fitting's volume stops this far above the floor it stands on, so that the
/// floor itself never counts as something the hologram touches.
constexpr float kFloorClearance = 0.03f;
} // namespace

void addPlacement(engine::GameObject& root, engine::Vec3 center, engine::Vec3 size) {
    const auto* details = root.getComponent<PhysicalEquipmentDetails>();
    if (!details || details->equipmentType == EquipmentType::Decoration) {
        const float top = center.y + size.y * 0.5f;
        const float bottom = std::max(center.y - size.y * 0.5f, kFloorClearance);
        center.y = (top + bottom) * 0.5f;
        size.y = std::max(top - bottom, 0.0f);
    }
    // The fitting's own volume: a trigger while it is a hologram, solid once it stands.
    root.addComponent<engine::BoxCollider>(size, center).setIsTrigger(true);
    auto& body = root.addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& placing = root.addComponent<ObjectPlacing>();
    placing.Rigidbody_Placing = &body;
    // A soft shade at its foot and on the wall behind it; a poster lies flat on its wall.
    if (!details || details->equipmentType != EquipmentType::Poster) {
        auto& shade = root.addComponent<engine::AmbientOccluder>(
            engine::AmbientOccluder::Shape::Block, size, center);
        shade.strength = 0.5f;
        shade.reach = 0.45f;
    }
}

} // namespace Vellmora::content
