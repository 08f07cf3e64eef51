// The slot finder: a trigger volume that, while a box is carried, sits where the player
// looks, level and turned with the view. Its box reaches a shelf's depth behind the
// point aimed at and a little more than a level's height below it, so that aiming at
// a level's goods, its board or its price rail lists that level's slots and no other.
#include "content/store/fitting_parts.h"
#include "content/store/store_parts.h"
#include "engine/physics/box_collider.h"
#include "game/store/slot_finder_aim.h"
#include "game/store/stock.h"

namespace Vellmora::content {

namespace {

constexpr float kWidth = 1.0f;   ///< about four slots side by side
constexpr float kBefore = 0.05f; ///< in front of the point aimed at
constexpr float kBehind = 0.45f; ///< a shelf's depth behind it, not into the next one
constexpr float kAbove = 0.06f;
constexpr float kBelow = 0.3f; ///< the slots lie under the goods the player looks at

} // namespace

void buildSlotFinder(engine::Scene& scene, const PlayerRig& player) {
    if (!player.camera) return;
    // One per scene: the stocking step reads the single published volume.
    for (const engine::GameObject* g : scene.allObjects())
        if (g->getComponent<TriggerScript>()) return;
    engine::GameObject& finder = scene.createObject("Slot Finder");
    finder.setLayer(kHologramLayer);
    auto& volume = finder.addComponent<engine::BoxCollider>(
        engine::Vec3{kWidth, kAbove + kBelow, kBefore + kBehind},
        engine::Vec3{0, (kAbove - kBelow) * 0.5f, (kBehind - kBefore) * 0.5f});
    volume.setIsTrigger(true);
    finder.addComponent<TriggerScript>();
    auto& aim = finder.addComponent<SlotFinderAim>();
    aim.Eye = player.camera;
    aim.Volume = volume;
}

} // namespace Vellmora::content
