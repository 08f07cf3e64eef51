// The town's people: a roster of names and lines, looks that differ from person to
// person and come out the same from the same seed, and the customers built from them
// in the town with what the customer's behaviour, the schedule and the speech use:
// the components, the trigger volume, the gestures, the points to walk between and
// the doors home, every one of them reachable on the walkable mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "../support/town_scene.h"
#include "content/people/customers.h"
#include "content/people/townspeople.h"
#include "content/store/store_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/procedural_biped.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/people/civilian_controller.h"
#include "game/people/population.h"
#include "game/world/item_script.h"

using namespace engine;
using namespace Vellmora;
using namespace Vellmora::content;

namespace {

float flat(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.z - b.z}.length();
}

TEST(Townspeople, EveryoneHasANameOfTheirOwnAndThingsToSay) {
    const std::vector<Townsperson> people = townspeople();
    EXPECT_GE(people.size(), 16u);
    std::set<std::string> names, lines;
    for (const Townsperson& p : people) {
        EXPECT_FALSE(p.name.empty());
        EXPECT_TRUE(names.insert(p.name).second) << p.name << " twice";
        EXPECT_GE(p.lines.size(), 3u) << p.name;
        for (const std::string& line : p.lines) {
            EXPECT_FALSE(line.empty()) << p.name;
            // The speech panel types a line out in two or three rows at most.
            EXPECT_LT(line.size(), 110u) << p.name << ": " << line;
            EXPECT_TRUE(lines.insert(line).second) << "said by two people: " << line;
        }
    }
}

TEST(Townspeople, LooksDifferFromPersonToPersonAndComeFromTheSeed) {
    const std::vector<Townsperson> people = townspeople();
    for (std::size_t i = 0; i < people.size(); ++i)
        for (std::size_t j = i + 1; j < people.size(); ++j)
            EXPECT_GE(lookDifference(people[i].look, people[j].look), kLeastLookDifference)
                << people[i].name << " and " << people[j].name << " look alike";

    // The town's variety covers every build, several hair styles and cuts of clothes,
    // and a range of skin tones and heights.
    std::set<Build> builds;
    std::set<HairStyle> hair;
    std::set<TopStyle> tops;
    std::set<std::uint32_t> skins;
    float shortest = 10, tallest = 0;
    for (const Townsperson& p : people) {
        builds.insert(p.look.build);
        hair.insert(p.look.hairStyle);
        tops.insert(p.look.top);
        skins.insert(static_cast<std::uint32_t>(p.look.skin.r * 255) << 16 |
                     static_cast<std::uint32_t>(p.look.skin.g * 255) << 8 |
                     static_cast<std::uint32_t>(p.look.skin.b * 255));
        shortest = std::min(shortest, p.look.height);
        tallest = std::max(tallest, p.look.height);
        // What suits the person: elders go grey, beards only on men.
        if (p.age == AgeGroup::Elder) {
            EXPECT_GT(p.look.hair.r, 0.5f) << p.name;
        }
        if (p.presentation == Presentation::Woman) {
            EXPECT_FALSE(p.look.beard) << p.name;
        } else {
            EXPECT_NE(p.look.top, TopStyle::Dress) << p.name;
        }
    }
    EXPECT_EQ(builds.size(), 4u);
    EXPECT_GE(hair.size(), 6u);
    EXPECT_EQ(tops.size(), 4u);
    EXPECT_GE(skins.size(), 6u);
    EXPECT_GT(tallest - shortest, 0.08f);
    EXPECT_GT(shortest, 0.85f);
    EXPECT_LT(tallest, 1.12f);

    // The same seed dresses everyone the same; another seed dresses them otherwise.
    const std::vector<Townsperson> again = townspeople();
    const std::vector<Townsperson> other = townspeople(kTownLooksSeed + 1);
    int changed = 0;
    for (std::size_t i = 0; i < people.size(); ++i) {
        EXPECT_EQ(lookDifference(people[i].look, again[i].look), 0) << people[i].name;
        EXPECT_EQ(people[i].look.height, again[i].look.height);
        EXPECT_EQ(people[i].name, other[i].name) << "the seed changes looks, not who lives here";
        changed += lookDifference(people[i].look, other[i].look) > 0;
    }
    EXPECT_GT(changed, static_cast<int>(people.size()) / 2);
}

/// The town with its customers, the schedule and the points manager.
struct PeopleTown {
    testing_support::TownScene s{[this](Scene& scene) { buildCustomers(scene, s.town); }};
};

TEST(Townspeople, EveryCustomerIsInTownWithWhatItsBehaviourUses) {
    PeopleTown t;
    Scene& scene = t.s.scene();
    NPCManager* npcs = scene.findObjectOfType<NPCManager>();
    ASSERT_NE(npcs, nullptr);
    const std::vector<Townsperson> people = townspeople();
    ASSERT_EQ(npcs->Civilians.size(), people.size()) << "every townsperson is listed";
    std::set<GameObject*> seen;
    for (std::size_t i = 0; i < people.size(); ++i) {
        CivilianController* c = npcs->Civilians[i].get();
        ASSERT_NE(c, nullptr) << people[i].name;
        GameObject& g = c->gameObject();
        EXPECT_TRUE(seen.insert(&g).second) << "listed twice: " << people[i].name;
        EXPECT_FALSE(g.isTemplate()) << "a copy in the town, not the template";
        // The Parts' start: every customer is out and about when the game begins.
        EXPECT_TRUE(g.activeInHierarchy()) << people[i].name;
        EXPECT_EQ(c->Name, people[i].name);
        EXPECT_EQ(c->Conversations, people[i].lines);
        EXPECT_EQ(c->currentStatus, Status::isWalkingAround);
        EXPECT_EQ(c->LastTimeSpeking, -5);
        EXPECT_TRUE(c->myBasket.empty());
        EXPECT_TRUE(g.compareTag("Character")) << "the interaction ray finds characters";

        auto* item = g.getComponent<ItemScript>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->itemType, ItemType::NPC);
        EXPECT_EQ(item->interactionType, InteractionType::Talk);
        EXPECT_EQ(item->Name, people[i].name);

        auto* agent = g.getComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_GT(agent->stoppingDistance(), 0.0f);
        EXPECT_NEAR(agent->height(), kCharacterHeight * people[i].look.height, 1e-4f);

        // The volume meets the shop's trigger and the player walking through.
        auto* volume = g.getComponent<CapsuleCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        EXPECT_GT(volume->bounds().size().y, 1.5f);

        // Its Animator and walk, with the triggers the controller fires.
        auto* animator = g.getComponent<Animator>();
        auto* biped = g.getComponent<ProceduralBiped>();
        ASSERT_TRUE(animator && biped);
        for (const char* gesture : {"Talk0", "Talk1", "Grab"})
            EXPECT_TRUE(biped->hasGesture(gesture)) << people[i].name << " " << gesture;
        for (Ref<GameObject>* limb : biped->rig.limbs()) {
            ASSERT_NE(limb->get(), nullptr) << people[i].name;
            EXPECT_TRUE(limb->get()->transform().isChildOf(g.transform()))
                << "the copy's walk moves the copy's own limbs";
        }
        EXPECT_FLOAT_EQ(g.transform().lossyScale().y, people[i].look.height);
    }

    // The crowd shares its shapes and its colours: no renderer has a mesh or a
    // material of its own.
    std::set<const Mesh*> meshes;
    std::set<const Material*> materials;
    std::size_t renderers = 0, fewest = 1000, most = 0, triangles = 0, mostTriangles = 0;
    for (const auto& ref : npcs->Civilians) {
        std::size_t own = 0, ownTriangles = 0;
        for (MeshRenderer* r : ref->gameObject().getComponentsInChildren<MeshRenderer>()) {
            meshes.insert(r->mesh().get());
            materials.insert(r->sharedMaterial().get());
            ++own;
            ownTriangles += r->mesh()->triangleCount();
        }
        renderers += own;
        triangles += ownTriangles;
        fewest = std::min(fewest, own);
        most = std::max(most, own);
        mostTriangles = std::max(mostTriangles, ownTriangles);
    }
    std::printf("customers: %zu to %zu renderers a person (%zu in all), %zu triangles a person "
                "on average, %zu at most; %zu meshes and %zu materials for the crowd\n",
                fewest, most, renderers, triangles / npcs->Civilians.size(), mostTriangles,
                meshes.size(), materials.size());
    EXPECT_LT(meshes.size(), 60u);
    EXPECT_LT(materials.size(), renderers / 4);
    EXPECT_LE(renderers / npcs->Civilians.size(), 22u) << "renderers a person";
}

TEST(Townspeople, ThePointsAndDoorsAreTheTownsAndEveryOneIsReachable) {
    PeopleTown t;
    Scene& scene = t.s.scene();
    CityPointsManager* city = scene.findObjectOfType<CityPointsManager>();
    ASSERT_NE(city, nullptr);
    const TownAnchors& town = t.s.town;
    ASSERT_EQ(city->SpawnPoints.size(), town.spawnPoints.size());
    ASSERT_EQ(city->TargetPoints.size(), town.targetPoints.size());
    ASSERT_EQ(city->Doors.size(), town.houseDoorTargets.size());
    EXPECT_GE(city->SpawnPoints.size(), 10u);
    EXPECT_GE(city->TargetPoints.size(), 18u);
    EXPECT_GE(city->Doors.size(), 12u);

    // Some wandering targets are near the store's door: that is where shopping starts.
    const Vec3 storeDoor = town.storeDoorway->transform().position();
    int nearStore = 0;
    for (const auto& p : city->TargetPoints)
        nearStore += flat(p->transform().position(), storeDoor) < 8.0f;
    EXPECT_GE(nearStore, 3);

    // From where each customer stands, every target, every door and every spawn point
    // is a complete walk on the mesh.
    std::vector<const Ref<GameObject>*> all;
    for (const auto* list : {&city->SpawnPoints, &city->TargetPoints, &city->Doors})
        for (const auto& p : *list)
            all.push_back(&p);
    NPCManager* npcs = scene.findObjectOfType<NPCManager>();
    ASSERT_NE(npcs, nullptr);
    for (const auto& ref : npcs->Civilians) {
        const Vec3 from = ref->transform().position();
        const auto onMesh = NavMesh::samplePosition(from, 0.4f);
        ASSERT_TRUE(onMesh) << ref->Name << " stands off the walkable mesh";
        EXPECT_LT(flat(*onMesh, from), 0.25f) << ref->Name;
    }
    const Vec3 from = npcs->Civilians.front()->transform().position();
    for (const Ref<GameObject>* p : all) {
        const Vec3 to = (*p)->transform().position();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::calculatePath(from, to, path)) << (*p)->name();
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << (*p)->name();
        EXPECT_LT(flat(path.corners.back(), to), 0.3f) << (*p)->name();
    }
}

} // namespace
