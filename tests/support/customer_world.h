#pragma once
// A small walkable world for customer tests: a 40 m square floor, the shop's volume
// over its east half, target points, a spawn point and a home door in the west, the
// game and inventory managers, the player's body, and customers built like the town's
// (agent, Animator, trigger volume, controller) without their looks. A register and a
// shelf of products can be placed in the shop; both go on the placed-object list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_module.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/environment/day_night_manager.h"
#include "game/people/civilian_controller.h"
#include "game/people/population.h"
#include "game/people/speech.h"
#include "game/player/hero_player_script.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"
#include "stepping.h"

namespace testing_support {

struct CustomerWorldOptions {
    int customers = 1;
    /// The shop's volume covers the whole floor instead of its east half.
    bool shopEverywhere = false;
    /// A wall along x = 0 between west and east, with a doorway at z = 0 that the
    /// obstacle "Door" can close.
    bool wall = false;
    /// Runs before the scene wakes up (scene values of the managers).
    std::function<void(engine::Scene&)> extra;
};

/// One product on a shelf: its kind, what it cost and what it sells for.
struct ProductSpec {
    std::string name = "Milk";
    int buyingPrice = 3;
    int sellingPrice = 6;
};

class CustomerWorld : public Stepping {
public:
    explicit CustomerWorld(CustomerWorldOptions o = {}) : options_(std::move(o)) {
        engine::EngineConfig cfg;
        cfg.input = input;
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        engine::installPhysics(*eng);
        engine::installNavigation(*eng);
        engine::installAnimation(*eng);
        eng->scenes().registerScene("Customers", [this](engine::Scene& s) { build(s); });
        eng->scenes().loadImmediately(0);
        frames(1); // everyone's first frame: the customers stand at the spawn point
    }

    engine::Scene& scene() { return *eng->scenes().activeScene(); }
    engine::PreferenceStore& store() { return eng->prefs(); }
    Vellmora::AdvancedGameManager& gm() { return *Vellmora::AdvancedGameManager::Instance; }
    Vellmora::InventoryManager& inventory() { return *Vellmora::InventoryManager::Instance; }
    Vellmora::CivilianController& customer(std::size_t i = 0) { return *customers[i]; }

    /// A register in the shop with `counterPoints` points on its counter, placed.
    Vellmora::CashRegister& addRegister(engine::Vec3 at = {10, 0, -6}, int counterPoints = 6) {
        engine::GameObject& g = scene().createObject("Cash Register");
        g.setTag("Item");
        g.transform().setPosition(at);
        auto& reg = g.addComponent<Vellmora::CashRegister>();
        for (int i = 0; i < counterPoints; ++i) {
            engine::GameObject& p = scene().createObject("Counter Point", &g.transform());
            p.transform().setLocalPosition({-0.5f + 0.2f * static_cast<float>(i), 1, 0});
            reg.pointsToPutProducts.emplace_back(p);
        }
        engine::GameObject& come = scene().createObject("Customer Point", &g.transform());
        come.transform().setLocalPosition({0, 0, 1.0f});
        reg.pointCustomersCome = come;
        inventory().CurrentEquipmentList.emplace_back(g);
        return reg;
    }

    /// A one-level shelf in the shop with a slot for each product, placed and stocked.
    Vellmora::ArrayableArea& addShelf(engine::Vec3 at, const std::vector<ProductSpec>& products) {
        engine::GameObject& root = scene().createObject("Small Shelf");
        root.setTag("Item");
        root.transform().setPosition(at);
        auto& details = root.addComponent<Vellmora::PhysicalEquipmentDetails>();
        details.Name = "Small Shelf";
        details.equipmentIndex = shelves_++;
        auto& shelf = root.addComponent<Vellmora::ArrayableArea>();
        engine::GameObject& level = scene().createObject("Level 0", &root.transform());
        auto& floor = level.addComponent<Vellmora::FloorScript>();
        for (std::size_t i = 0; i < products.size(); ++i) {
            engine::GameObject& s = scene().createObject("Slot", &level.transform());
            s.setTag("Point");
            s.transform().setLocalPosition({-0.6f + 0.24f * static_cast<float>(i), 1, 0});
            auto& slot = s.addComponent<Vellmora::PlacablePoint>();
            slot.ID = static_cast<int>(i);
            slot.MainContainer = root;
            slot.Floor = &floor;
            shelf.PlacablePoints.emplace_back(&slot);
            Vellmora::SellableObject& product = addProduct(products[i], s.transform().position());
            put(product, slot);
        }
        floor.ProductNameOntheFloor = products.empty() ? "" : products.front().name;
        inventory().CurrentEquipmentList.emplace_back(root);
        return shelf;
    }

    /// A product standing loose at `at` (not in any slot).
    Vellmora::SellableObject& addProduct(const ProductSpec& spec, engine::Vec3 at) {
        engine::GameObject& g = scene().createObject(spec.name);
        g.setTag("Sellable");
        g.transform().setPosition(at);
        auto& p = g.addComponent<Vellmora::SellableObject>();
        p.Name = spec.name;
        p.BuyingPrice = spec.buyingPrice;
        p.SellingPrice = spec.sellingPrice;
        return p;
    }

    /// Stands `product` in `slot`, as stocking a shelf leaves them.
    static void put(Vellmora::SellableObject& product, Vellmora::PlacablePoint& slot) {
        slot.isAvailable = false;
        slot.objectToGrab = product.gameObject();
        product.isAvailable = true;
        product.putPoint = &slot;
    }

    /// Moves a customer in code: its agent is placed again where it is put.
    void place(Vellmora::CivilianController& c, engine::Vec3 at) {
        c.transform().setPosition(at);
        frames(1);
    }

    engine::GameObject* player = nullptr;
    engine::GameObject* door = nullptr; ///< the doorway's obstacle, with `wall`
    engine::GameObject* homeDoor = nullptr;
    std::vector<engine::GameObject*> targets;
    std::vector<Vellmora::CivilianController*> customers;
    Vellmora::NPCManager* npcs = nullptr;
    Vellmora::CityPointsManager* city = nullptr;
    Vellmora::DayNightManager* clock = nullptr;

private:
    void block(engine::Scene& s, const char* name, engine::Vec3 center, engine::Vec3 size,
               bool walkable) {
        engine::GameObject& g = s.createObject(name);
        g.transform().setPosition(center);
        g.addComponent<engine::NavMeshGeometry>(engine::Vec3{}, size).setNotWalkable(!walkable);
    }

    engine::GameObject& point(engine::Scene& s, std::string name, engine::Vec3 at) {
        engine::GameObject& g = s.createObject(std::move(name));
        g.transform().setPosition(at);
        return g;
    }

    void build(engine::Scene& s) {
        block(s, "Floor", {0, -0.1f, 0}, {40, 0.2f, 40}, true);
        if (options_.wall) {
            block(s, "WallSouth", {0, 1.5f, -10.5f}, {0.3f, 3, 19.0f}, false);
            block(s, "WallNorth", {0, 1.5f, 10.5f}, {0.3f, 3, 19.0f}, false);
            door = &s.createObject("Door");
            door->transform().setPosition({0, 1, 0});
            door->addComponent<engine::NavMeshObstacle>(engine::Vec3{}, engine::Vec3{0.4f, 2, 2.2f})
                .setEnabled(false);
        }
        engine::GameObject& shop = s.createObject("Shop");
        shop.setTag("Shop");
        if (options_.shopEverywhere) {
            shop.transform().setPosition({0, 1.5f, 0});
            shop.addComponent<engine::BoxCollider>(engine::Vec3{40, 3, 40}).setIsTrigger(true);
        } else {
            shop.transform().setPosition({10, 1.5f, 0});
            shop.addComponent<engine::BoxCollider>(engine::Vec3{16, 3, 36}).setIsTrigger(true);
        }

        engine::GameObject& points = s.createObject("CityPointsManager");
        city = &points.addComponent<Vellmora::CityPointsManager>();
        for (engine::Vec3 at : {engine::Vec3{-12, 0, -8}, engine::Vec3{-12, 0, 8},
                                engine::Vec3{-5, 0, -12}, engine::Vec3{-5, 0, 12}}) {
            targets.push_back(&point(s, "Target point", at));
            city->TargetPoints.emplace_back(*targets.back());
        }
        city->SpawnPoints.emplace_back(point(s, "Spawn point", {-10, 0, 0}));
        homeDoor = &point(s, "Home door", {-17, 0, -17});
        city->Doors.emplace_back(*homeDoor);

        engine::GameObject& clockObject = s.createObject("DayNight");
        clock = &clockObject.addComponent<Vellmora::DayNightManager>();
        clock->speed = 0; // the tests set the hour

        engine::GameObject& inv = s.createObject("InventoryManager");
        inv.addComponent<Vellmora::InventoryManager>();
        engine::GameObject& gmObject = s.createObject("GameManager");
        auto& gm = gmObject.addComponent<Vellmora::AdvancedGameManager>();
        engine::GameObject& dust = s.createTemplate("Dust");
        gm.DustTemplates.emplace_back(dust);
        s.createObject("SpeechManager").addComponent<Vellmora::SpeechManager>();

        player = &s.createObject("Player");
        player->setTag("Player");
        player->transform().setPosition({-15, 0, 15});
        player->addComponent<engine::CapsuleCollider>(0.3f, 1.8f, 1, engine::Vec3{0, 0.9f, 0});
        player->addComponent<Vellmora::HeroPlayerScript>();

        engine::GameObject& schedule = s.createObject("NPCManager");
        npcs = &schedule.addComponent<Vellmora::NPCManager>();
        for (int i = 0; i < options_.customers; ++i) {
            engine::GameObject& c = s.createObject("Customer " + std::to_string(i));
            c.setTag("Character");
            c.transform().setPosition({-10, 0, 0});
            auto& agent = c.addComponent<engine::NavMeshAgent>();
            agent.setSpeed(1.15f);
            agent.setAcceleration(6.0f);
            agent.setAngularSpeed(300.0f);
            agent.setRadius(0.3f);
            agent.setStoppingDistance(0.5f);
            c.addComponent<engine::Animator>();
            c.addComponent<engine::CapsuleCollider>(0.4f, 1.8f, 1, engine::Vec3{0, 0.9f, 0})
                .setIsTrigger(true);
            auto& civilian = c.addComponent<Vellmora::CivilianController>();
            civilian.Name = "Customer " + std::to_string(i);
            civilian.Conversations = {"Lovely day.", "Nice shop!"};
            customers.push_back(&civilian);
            npcs->Civilians.emplace_back(&civilian);
        }
        if (options_.extra) options_.extra(s);
    }

    CustomerWorldOptions options_;
    int shelves_ = 0;
};

} // namespace testing_support
