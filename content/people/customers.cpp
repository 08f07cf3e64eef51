#include "content/people/customers.h"

#include <string>

#include "content/people/customer_gestures.h"
#include "content/store/store_parts.h"
#include "engine/animation/procedural_biped.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "game/people/civilian_controller.h"
#include "game/people/population.h"
#include "game/world/item_script.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using engine::Vec3;

void addAgent(GameObject& g, float height) {
    auto& agent = g.addComponent<engine::NavMeshAgent>();
    // The walk speed is the controller's (1.1 to 1.75); this is where it starts.
    agent.setSpeed(1.15f);
    agent.setAcceleration(6.0f);
    agent.setAngularSpeed(300.0f);
    agent.setRadius(0.3f);
    agent.setHeight(kCharacterHeight * height);
    // Arrival is the controller's distance check against this; it stops a little short
    // of a shelf or a register's customer point rather than walking into it.
    agent.setStoppingDistance(0.5f);
}

std::vector<engine::Ref<GameObject>> refs(const std::vector<GameObject*>& points) {
    std::vector<engine::Ref<GameObject>> out;
    for (GameObject* g : points)
        if (g) out.emplace_back(g);
    return out;
}

} // namespace

std::vector<GameObject*> buildCustomerTemplates(engine::Scene& scene,
                                                const std::vector<Townsperson>& people) {
    Wardrobe wardrobe;
    std::vector<GameObject*> out;
    for (const Townsperson& person : people) {
        const CharacterModel model =
            buildCharacterTemplate(scene, "Customer " + person.name, person.look, wardrobe);
        GameObject& root = *model.root;
        // Targeted by the player's interaction ray as a character.
        root.setTag("Character");
        addCustomerGestures(*model.biped);
        addAgent(root, person.look.height);
        // The volume meets the shop's volume (inside or not) and the player passing by;
        // the player walks through it, as through a crowd that makes way.
        root.addComponent<engine::CapsuleCollider>(kCustomerVolumeRadius, kCharacterHeight, 1,
                                                   Vec3{0, kCharacterHeight * 0.5f, 0})
            .setIsTrigger(true);

        ItemScript& item = root.addComponent<ItemScript>();
        item.itemType = ItemType::NPC;
        item.interactionType = InteractionType::Talk;
        item.Name = person.name;

        CivilianController& civilian = root.addComponent<CivilianController>();
        civilian.Name = person.name;
        civilian.Conversations = person.lines;
        out.push_back(&root);
    }
    return out;
}

void buildCustomers(engine::Scene& scene, const TownAnchors& town) {
    GameObject& points = scene.createObject("CityPointsManager");
    CityPointsManager& city = points.addComponent<CityPointsManager>();
    city.SpawnPoints = refs(town.spawnPoints);
    city.TargetPoints = refs(town.targetPoints);
    // A customer going home walks to the pavement in front of its door and is gone.
    city.Doors = refs(town.houseDoorTargets);
    if (city.SpawnPoints.empty() || city.TargetPoints.empty() || city.Doors.empty())
        engine::log::warn("customers: the town lacks spawn points, target points or doors");

    GameObject& schedule = scene.createObject("NPCManager");
    NPCManager& npcs = schedule.addComponent<NPCManager>();

    // Everyone starts out in town, each by a home's door (the first run moves them to
    // a spawn point of their own choosing).
    const std::vector<GameObject*> templates = buildCustomerTemplates(scene, townspeople());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        Vec3 at{};
        engine::Quat facing{};
        if (!town.spawnPoints.empty()) {
            const engine::Transform& spot =
                town.spawnPoints[i % town.spawnPoints.size()]->transform();
            // Two people at one spot stand side by side.
            at = spot.position() +
                 spot.right() * (0.8f * static_cast<float>(i / town.spawnPoints.size()));
            facing = spot.rotation();
        }
        GameObject& customer = engine::instantiate(*templates[i], at, facing);
        npcs.Civilians.emplace_back(customer.getComponent<CivilianController>());
    }
}

} // namespace Vellmora::content
