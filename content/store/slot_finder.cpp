// The slot finder: a beam-shaped trigger volume along the player's view, reaching a
// shelf's depth past arm's length. A carried order box stocks the free slots inside it,
// so the level the player looks at is the one that fills.
#include "content/store/fitting_parts.h"
#include "content/store/store_parts.h"
#include "engine/physics/box_collider.h"
#include "game/store/stock.h"

namespace Vellmora::content {

namespace {

constexpr float kReach = 1.6f; ///< from the eye along the view
constexpr float kBehindEye =
    0.1f;                        ///< the eye stays inside: rays cast from it never meet the volume
constexpr float kWidth = 1.2f;   ///< about five slots side by side
constexpr float kHeight = 0.35f; ///< less than a level's step: one level at a time

} // namespace

void buildSlotFinder(engine::Scene& scene, const PlayerRig& player) {
    if (!player.camera) return;
    // One per scene: the stocking step reads the single published volume.
    for (const engine::GameObject* g : scene.allObjects())
        if (g->getComponent<TriggerScript>()) return;
    engine::GameObject& finder = scene.createObject("Slot Finder", &player.camera->transform());
    finder.setLayer(kHologramLayer);
    const float depth = kReach + kBehindEye;
    finder
        .addComponent<engine::BoxCollider>(engine::Vec3{kWidth, kHeight, depth},
                                           engine::Vec3{0, 0, kReach - depth * 0.5f})
        .setIsTrigger(true);
    finder.addComponent<TriggerScript>();
}

} // namespace Vellmora::content
