// Work done by holding the interaction: broken planks to mend with the hammer and
// dirt to sweep with the broom. Each shows its progress on a ring at the crosshair and
// a decal that fades as the work is done.
#include "content/world/prop_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/item_script.h"
#include "game/world/object_status_tracker.h"

namespace Vellmora::content::props {

namespace {

constexpr float kRepairSteps = 6;
constexpr float kCleaningSteps = 4;
constexpr engine::Color kFenceWood = engine::Color::rgb8(168, 128, 86);

ItemScript& addJob(engine::GameObject& g, InteractionType verb, Hand_Type hand, std::string name,
                   float steps) {
    g.setTag("Item");
    auto& item = g.addComponent<ItemScript>();
    item.itemType = ItemType::ItemToMaintain;
    item.interactionType = verb;
    item.NeededHandType = hand;
    item.Name = std::move(name);
    g.addComponent<ItemToMaintainScript>().durationForMaintain = steps;
    return item;
}

} // namespace

engine::GameObject& buildRepairJob(engine::Scene& scene, const engine::GameObject& spot,
                                   int index) {
    // The fence itself stays; the job is the plank hanging loose in front of it, which
    // is gone (for good) once it has been nailed back.
    engine::GameObject& fence = createAt(scene, indexed("Fence_", index), spot);
    for (float x : {-0.6f, 0.6f})
        addBlock(scene, fence.transform(), "Post", {x, 0.5f, 0}, {0.1f, 1.0f, 0.1f}, kFenceWood)
            .addComponent<engine::BoxCollider>();
    for (float y : {0.3f, 0.75f})
        addBlock(scene, fence.transform(), "Rail", {0, y, 0}, {1.2f, 0.12f, 0.04f}, kFenceWood);

    engine::GameObject& job = createAt(scene, indexed("Repair_", index), spot, {0, 0, 0.08f});
    job.addComponent<engine::BoxCollider>(engine::Vec3{1.1f, 0.8f, 0.12f},
                                          engine::Vec3{0, 0.5f, 0});
    engine::GameObject& plank = addBlock(scene, job.transform(), "LoosePlank", {0.1f, 0.5f, 0},
                                         {1.15f, 0.13f, 0.04f}, kFenceWood);
    plank.transform().setLocalEulerAngles({0, 0, -24});
    engine::GameObject& decal = scene.createObject("Crack", &job.transform());
    decal.transform().setLocalPosition({0.05f, 0.55f, 0.05f});
    auto& crack =
        decal.addComponent<engine::SpriteRenderer>(crackSprite(), engine::Vec2{0.45f, 0.45f});

    ItemScript& item =
        addJob(job, InteractionType::Build, Hand_Type::Build, "Broken Fence", kRepairSteps);
    item.sprite = &crack;
    addJobRing(scene, job, item);
    job.addComponent<ObjectStatusTracker>().ItemUniqueID = indexed("Repaired_Fence_", index);
    return job;
}

engine::GameObject& buildDirtTemplate(engine::Scene& scene, std::string name, engine::Color tint,
                                      int seed) {
    engine::GameObject& dirt = scene.createTemplate(std::move(name));
    // A trigger, so that the player walks through it; knee high, so that the
    // crosshair's two-unit reach finds it from a standing view (a floor-thin volume
    // is only reachable looking almost straight down).
    dirt.addComponent<engine::BoxCollider>(engine::Vec3{0.9f, 0.6f, 0.9f},
                                           engine::Vec3{0, 0.3f, 0})
        .setIsTrigger(true);
    engine::GameObject& decal = scene.createObject("Decal", &dirt.transform());
    decal.transform().setLocalPosition({0, 0.012f, 0});
    // Flat on the floor, seen from above.
    decal.transform().setLocalEulerAngles({90, 0, 0});
    auto& stain = decal.addComponent<engine::SpriteRenderer>(stainSprite(tint, seed),
                                                             engine::Vec2{0.9f, 0.9f});
    stain.billboard = false;

    ItemScript& item =
        addJob(dirt, InteractionType::Clean, Hand_Type::Clean, "Dirt", kCleaningSteps);
    item.sprite = &stain;
    addJobRing(scene, dirt, item);
    return dirt;
}

} // namespace Vellmora::content::props
