// Doors of the houses and the store: the object at the hinge carries the door's
// logic, its swing clip and the obstacle that keeps customers out while it is
// closed; the leaf "Leaf" turns about the hinge and carries the collider.
#include <memory>

#include "content/world/prop_parts.h"
#include "engine/animation/animation.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "game/world/item_script.h"
#include "game/world/props.h"

namespace Vellmora::content::props {

namespace {

engine::AnimationClipPtr doorOpenClip() {
    static const engine::AnimationClipPtr clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("DoorOpen");
        c->eulerAngles("Leaf", {{0.0f, {0, 0, 0}, engine::Interpolation::Ease},
                                {kDoorSwingSeconds, {0, kDoorOpenAngle, 0}}});
        return engine::AnimationClipPtr(c);
    }();
    return clip;
}

} // namespace

engine::GameObject& buildDoor(engine::Scene& scene, const engine::GameObject& anchor,
                              std::string name, engine::Color color, engine::Vec2 size) {
    // The leaf fills the doorway it hangs in, less a finger's gap at the edges.
    const float kDoorWidth = size.x - 0.04f;
    const float kDoorHeight = size.y - 0.02f;
    // A root object, so that others can find the leaf by the path "<name>/Leaf".
    engine::GameObject& door = createAt(scene, std::move(name), anchor);
    door.setTag("Item");

    engine::GameObject& leaf = scene.createObject("Leaf", &door.transform());
    leaf.setTag("Item");
    const engine::Vec3 leafCenter{kDoorWidth * 0.5f, kDoorHeight * 0.5f, 0};
    auto& solid = leaf.addComponent<engine::BoxCollider>(
        engine::Vec3{kDoorWidth, kDoorHeight, kDoorThickness}, leafCenter);
    addBlock(scene, leaf.transform(), "Panel", leafCenter,
             {kDoorWidth, kDoorHeight, kDoorThickness}, color);
    addBlock(scene, leaf.transform(), "Knob", {kDoorWidth - 0.12f, 1.0f, 0.06f},
             {0.06f, 0.06f, 0.06f}, engine::Color::rgb8(212, 176, 92));
    addBlock(scene, leaf.transform(), "KnobInside", {kDoorWidth - 0.12f, 1.0f, -0.06f},
             {0.06f, 0.06f, 0.06f}, engine::Color::rgb8(212, 176, 92));

    auto& anim = door.addComponent<engine::Animation>();
    anim.playAutomatically = false;
    anim.addClip(doorOpenClip());

    // The doorway the closed leaf fills, a little deeper than the leaf so that no path
    // slips past its edge.
    auto& obstacle = door.addComponent<engine::NavMeshObstacle>(
        leafCenter, engine::Vec3{kDoorWidth, kDoorHeight, 0.3f});

    auto& script = door.addComponent<DoorScript>();
    script.animation = &anim;
    script.navmeshObstacle = &obstacle;
    script.collider = &solid;

    auto& item = door.addComponent<ItemScript>();
    item.itemType = ItemType::Door;
    item.interactionType = InteractionType::Open;
    item.Name = "Door";
    return door;
}

} // namespace Vellmora::content::props
