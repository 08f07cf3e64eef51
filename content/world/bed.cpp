// The player's bed: sleeping through the night once the sun has set.
#include "content/world/prop_parts.h"
#include "engine/physics/box_collider.h"
#include "game/world/item_script.h"

namespace Vellmora::content::props {

// The collider and the ItemScript sit on the root object, so the blocks below it only give the bed
// its look.
engine::GameObject& buildBed(engine::Scene& scene, const engine::GameObject& spot) {
    engine::GameObject& bed = createAt(scene, "Bed", spot);
    bed.setTag("Item");
    // Reaches from the floor to 0.6, about the top of the pillow; the headboard rises above it to
    // 1.0.
    bed.addComponent<engine::BoxCollider>(engine::Vec3{1.0f, 0.6f, 2.05f},
                                          engine::Vec3{0, 0.3f, 0});
    const engine::Color wood = engine::Color::rgb8(120, 86, 58);
    addBlock(scene, bed.transform(), "Frame", {0, 0.2f, 0}, {1.0f, 0.3f, 2.05f}, wood);
    addBlock(scene, bed.transform(), "Headboard", {0, 0.55f, -0.99f}, {1.0f, 0.9f, 0.07f}, wood);
    // The layers overlap slightly so that no gap shows between them: the mattress starts at 0.34
    // inside a frame that ends at 0.35, and the blanket starts at 0.485 under the mattress top at
    // 0.5.
    addBlock(scene, bed.transform(), "Mattress", {0, 0.42f, 0.02f}, {0.92f, 0.16f, 1.95f},
             engine::Color::rgb8(238, 234, 224));
    addBlock(scene, bed.transform(), "Blanket", {0, 0.51f, 0.35f}, {0.96f, 0.05f, 1.25f},
             engine::Color::rgb8(92, 124, 176));
    addBlock(scene, bed.transform(), "Pillow", {0, 0.55f, -0.72f}, {0.6f, 0.12f, 0.32f},
             engine::Color::rgb8(250, 248, 240));
    auto& item = bed.addComponent<ItemScript>();
    item.itemType = ItemType::Bed;
    item.interactionType = InteractionType::Sleep;
    item.Name = "Bed";
    return bed;
}

} // namespace Vellmora::content::props
