/*
 * Turns a hologram or a recreated fitting into a solid object of the store, in one pass over its
 * components. StandFitting reparents it, sets its layer, strips the placement parts and makes its
 * colliders solid, then blockPaths adds the obstacle if the fitting qualifies.
 */
#include "game/store/standing_fitting.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/store/equipment.h"
#include "game/store/object_placing.h"

namespace Vellmora {

namespace {

/// The fitting's footprint carves the walkable floor from the moment it stands; taking
/// it back destroys it, and the hole closes with it.
void blockPaths(engine::GameObject& fitting) {
    const PhysicalEquipmentDetails* details = fitting.getComponent<PhysicalEquipmentDetails>();
    // Only the Decoration type carves the floor; a fitting without details is left out too.
    if (!details || details->equipmentType != EquipmentType::Decoration) return;
    // Keeps a second call on the same fitting from stacking another obstacle.
    if (fitting.getComponent<engine::NavMeshObstacle>()) return;
    const engine::BoxCollider* volume = fitting.getComponent<engine::BoxCollider>();
    if (!volume) return;
    const engine::Vec3 size = volume->size();
    // The negated form turns away NaN sizes as well as zero and negative ones.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return;
    fitting.addComponent<engine::NavMeshObstacle>(volume->center(), size);
}

} // namespace

void StandFitting(engine::GameObject& fitting, engine::Transform* shop, bool keepBody) {
    if (shop && fitting.transform().parent() != shop) fitting.transform().setParent(shop, true);
    fitting.setLayer(engine::Layers::Default);
    ObjectPlacing* placing = fitting.getComponent<ObjectPlacing>();
    // The body is reached through the placing component, so it is dealt with before that component
    // is destroyed.
    if (!keepBody && placing)
        if (engine::Rigidbody* body = placing->Rigidbody_Placing.get()) engine::destroy(*body);
    for (engine::Collider* c : fitting.getComponents<engine::Collider>())
        c->setIsTrigger(false);
    if (placing) engine::destroy(*placing);
    blockPaths(fitting);
}

} // namespace Vellmora
