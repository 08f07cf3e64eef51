#pragma once
// A small store for the stock tests: the game's real product, shelf and order-box
// templates, a floor, the inventory manager with them as its catalogue, the game
// manager (so the saved store is rebuilt at the start as in the game), the HUD with
// the price panel, and a player with the slot finder in front of the camera.
//
// Shelves and boxes are put into the store as a confirmed placement and a delivery
// would leave them: the placed object and its placement record. Restarting keeps the
// store, so the start-up rebuilds what the records say.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scene_parts.h"
#include "content/store/store_parts.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/core/saved_keys.h"
#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"
#include "game/store/object_placing.h"
#include "game/store/order_box.h"
#include "game/store/placement_records.h"
#include "game/store/stock.h"
#include "game/ui/game_canvas.h"
#include "physics_helpers.h"
#include "watched_store.h"
#include "world_fixture.h"

namespace testing_support {

struct StockWorldOptions {
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    /// Called after every commit of the save, with what it holds.
    std::function<void(const engine::PreferenceStore&)> onSave;
};

class StockWorld {
public:
    explicit StockWorld(StockWorldOptions o = {}) : options_(o) {
        std::unique_ptr<WatchedStore> store;
        if (options_.onSave) {
            store = std::make_unique<WatchedStore>();
            store->onSave = options_.onSave;
        }
        f = std::make_unique<WorldFixture>([this](engine::Scene& s) { build(s); }, false,
                                           std::move(store));
        f->frames(2);
    }

    engine::Scene& scene() { return f->scene(); }
    Vellmora::InventoryManager& inventory() { return *Vellmora::InventoryManager::Instance; }
    Vellmora::AdvancedGameManager& gm() { return *Vellmora::AdvancedGameManager::Instance; }
    Vellmora::GameCanvas& hud() { return *Vellmora::GameCanvas::Instance; }
    Vellmora::TriggerScript& finder() { return *Vellmora::TriggerScript::Instance; }

    /// The product template of a kind ("Milk").
    engine::GameObject& product(const std::string& kind) {
        for (engine::GameObject* g : products_)
            if (g->name() == kind) return *g;
        std::abort();
    }
    const Vellmora::content::ProductKind& kind(const std::string& name) {
        for (const auto& k : Vellmora::content::productKinds())
            if (k.name == name) return k;
        std::abort();
    }

    /// A shelf standing at `at`, its front (-z) turned by `yaw`, as a confirmed placement
    /// leaves it, with its placement record. Design 0 is the small shelf (3 levels of 4).
    engine::GameObject& placeShelf(engine::Vec3 at, float yaw = 0, std::size_t design = 0) {
        engine::GameObject& shelf = engine::instantiate(
            *shelfTemplates_.at(design), at, engine::Quat::euler(0, yaw, 0), shopParent());
        shelf.setLayer(0);
        for (engine::Collider* c : shelf.getComponents<engine::Collider>())
            c->setIsTrigger(false);
        if (auto* placing = shelf.getComponent<Vellmora::ObjectPlacing>()) {
            if (engine::Rigidbody* body = placing->Rigidbody_Placing.get()) engine::destroy(*body);
            engine::destroy(*placing);
        }
        record(shelf);
        return shelf;
    }

    /// An order box of `kind` dropped at `at`, as a delivery leaves it.
    engine::GameObject& deliverBox(const std::string& kind, engine::Vec3 at) {
        engine::GameObject* boxTemplate = nullptr;
        for (engine::GameObject* g : boxTemplates_)
            if (g->name() == Vellmora::content::orderBoxName(this->kind(kind))) boxTemplate = g;
        engine::GameObject& box =
            engine::instantiate(*boxTemplate, at, engine::Quat::identity(), nullptr);
        box.setLayer(0);
        record(box);
        return box;
    }

    /// Records a placed object under the next index of its name (as SavetoSystem does).
    void record(engine::GameObject& placed) {
        auto& details = *placed.getComponent<Vellmora::PhysicalEquipmentDetails>();
        details.equipmentIndex = Vellmora::records::Write(
            details.Name, placed.transform().position(), placed.transform().eulerAngles());
        inventory().CurrentEquipmentList.emplace_back(&placed);
    }

    /// Slots of a holder in their order.
    static std::vector<Vellmora::PlacablePoint*> slots(engine::GameObject& holder) {
        std::vector<Vellmora::PlacablePoint*> out;
        for (const auto& p : holder.getComponent<Vellmora::ArrayableArea>()->PlacablePoints)
            out.push_back(p.get());
        return out;
    }
    static Vellmora::FloorScript& level(engine::GameObject& shelf, int i) {
        return *shelf.getComponentsInChildren<Vellmora::FloorScript>(
            true)[static_cast<std::size_t>(i)];
    }

    /// Where a player looks to stock a level: its goods, just inside the shelf's front.
    static engine::Vec3 levelFront(engine::GameObject& shelf, int i) {
        return level(shelf, i).transform().transformPoint({0, 0.08f, -0.2f});
    }

    /// Turns the eye to `target` and lets the slot finder see what it now covers.
    void look(engine::Vec3 target) {
        lookAt(player, target);
        f->frames(3);
    }

    /// Picks the box up by pressing the interaction key while looking at it.
    void pickUp(engine::GameObject& box) {
        look(box.transform().position() + engine::Vec3{0, 0.1f, 0});
        f->tap(engine::KeyCode::E);
    }

    /// Restarts the scene with the store kept (the start-up rebuilds the saved store).
    void restart() { f->restart(); }

    /// Whether this run has reached a stand-in of the saved layout (its loaders and
    /// record removal are the layout's work): a test that needs them says so.
    static bool reachedUnbuiltLayout() {
        for (const char* name :
             {"InventoryManager::LoadBuiltObjects", "InventoryManager::LoadSellableObjects",
              "InventoryManager::RemovefromSystem"})
            if (Vellmora::Unbuilt::ReachedAny(name)) return true;
        return false;
    }

    PlayerParts player;
    std::unique_ptr<WorldFixture> f;

private:
    engine::Transform* shopParent() {
        engine::GameObject* shop = inventory().shop.get();
        return shop ? &shop->transform() : nullptr;
    }

    void build(engine::Scene& s) {
        makeFloor(s);
        addAudioManager(s);
        player = addPlayer(s, {0, 0, 0});
        Vellmora::content::buildSlotFinder(s, {player.body, player.camera, nullptr});

        Vellmora::content::GameSettings settings;
        settings.controllerType = options_.scheme;
        Vellmora::content::HudRefs hudRefs = Vellmora::content::buildHud(s, settings);
        Vellmora::content::buildPricePanel(s, hudRefs);
        Vellmora::content::buildStockingBar(s, hudRefs);

        products_ = Vellmora::content::buildProductTemplates(s);
        shelfTemplates_.clear();
        for (const auto& design : Vellmora::content::shelfDesigns())
            shelfTemplates_.push_back(&Vellmora::content::buildShelfTemplate(s, design));
        boxTemplates_.clear();
        const auto& kinds = Vellmora::content::productKinds();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            boxTemplates_.push_back(
                &Vellmora::content::buildOrderBoxTemplate(s, kinds[i], *products_[i]));

        engine::GameObject& shop = s.createObject("Shop");
        auto& inv = s.createObject("InventoryManager").addComponent<Vellmora::InventoryManager>();
        inv.shop = &shop;
        for (engine::GameObject* t : shelfTemplates_)
            inv.Equipments.emplace_back(t);
        for (engine::GameObject* b : boxTemplates_)
            inv.Equipments.emplace_back(b);
        for (engine::GameObject* p : products_)
            inv.SellableObjects.emplace_back(p);

        engine::GameObject& gmObject = s.createObject("GameManager");
        auto& gm = gmObject.addComponent<Vellmora::AdvancedGameManager>();
        gm.controllerType = options_.scheme;
        gm.CameraMain = player.camera;
        gm.InteractingKey = engine::KeyCode::E;
        gm.GrabbingKey = engine::KeyCode::F;
        gm.SelectionKey = engine::KeyCode::Tab;
        gmObject.addComponent<Vellmora::PlaySuspension>();
    }

    StockWorldOptions options_;
    std::vector<engine::GameObject*> products_;
    std::vector<engine::GameObject*> shelfTemplates_;
    std::vector<engine::GameObject*> boxTemplates_;
};

} // namespace testing_support
