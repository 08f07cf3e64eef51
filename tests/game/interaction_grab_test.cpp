#include <gtest/gtest.h>

#include "../support/hud_probe.h"
#include "../support/physics_helpers.h"
#include "../support/world_fixture.h"
#include "game/checkout/cash_register.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

constexpr engine::Vec3 kEye{0, testing_support::kEyeHeight, 0};

/// The inventory as a holder of the placed-object list only (its object stays
/// inactive, so that none of its own start-up runs here).
InventoryManager& addInventory(engine::Scene& s) {
    engine::GameObject& g = s.createObject("Inventory");
    g.setActive(false);
    auto& inv = g.addComponent<InventoryManager>();
    InventoryManager::Instance = &inv;
    return inv;
}

/// A placed fitting 1.5 m ahead of the player, listed as placed, with one product slot.
struct FittingScene {
    PlayerParts p;
    engine::GameObject* fitting = nullptr;
    PlacablePoint* slot = nullptr;
    InventoryManager* inventory = nullptr;
    testing_support::HudProbe hud;
    std::unique_ptr<WorldFixture> f;

    explicit FittingScene(bool withRegister = false, bool busy = false) {
        f = std::make_unique<WorldFixture>([&, withRegister, busy](engine::Scene& s) {
            p = testing_support::addPlayer(s, {});
            testing_support::addAudioManager(s);
            hud.build(s);
            testing_support::addBindings(s);
            inventory = &addInventory(s);
            fitting = &testing_support::makeBox(s, "Shelf", kEye + engine::Vec3{0, 0, 1.5f},
                                                {0.8f, 0.8f, 0.5f});
            fitting->setTag("Item");
            auto& details = fitting->addComponent<PhysicalEquipmentDetails>();
            details.Name = withRegister ? "Register" : "Shelf";
            if (withRegister) fitting->addComponent<CashRegister>().isBusy = busy;
            slot = &s.createObject("Slot", &fitting->transform()).addComponent<PlacablePoint>();
            inventory->CurrentEquipmentList.emplace_back(fitting);
        });
        f->frames(2);
    }
};

} // namespace

TEST(InteractionGrab, AnEmptyFittingGoesBackToTheInventory) {
    FittingScene s;
    engine::Ref<engine::GameObject> fitting(s.fitting);
    ASSERT_EQ(s.p.hero->GrableObject, s.fitting->getComponent<PhysicalEquipmentDetails>());
    s.f->tap(engine::KeyCode::F);
    EXPECT_FALSE(fitting);
    EXPECT_TRUE(s.inventory->CurrentEquipmentList.empty());
    EXPECT_FALSE(s.p.hero->GrableObject);
}

TEST(InteractionGrab, AStockedFittingStays) {
    FittingScene s;
    engine::GameObject& product = s.f->scene().createObject("Product");
    s.slot->objectToGrab = &product;
    s.f->tap(engine::KeyCode::F);
    EXPECT_TRUE(s.fitting->activeInHierarchy());
    EXPECT_FALSE(s.fitting->isBeingDestroyed());
    EXPECT_EQ(s.inventory->CurrentEquipmentList.size(), 1u);
    if (s.hud.live()) {
        EXPECT_EQ(s.hud.bannerText(),
                  "There are still products on the Equipment. You can't grab it yet.");
    }
}

// A register serving a customer is neither offered (no grab hint) nor taken, by the
// key or the touch button: its customer's products and payment would go with it.
TEST(InteractionGrab, ABusyRegisterIsNotTaken) {
    FittingScene s(/*withRegister=*/true, /*busy=*/true);
    ASSERT_TRUE(s.p.hero->GrableObject);
    engine::Ref<engine::GameObject> fitting(s.fitting);
    s.f->tap(engine::KeyCode::F);
    s.p.hero->GrabBack(); // the touch scheme's grab button asks the same
    s.f->frames(1);
    ASSERT_TRUE(fitting) << "still placed";
    EXPECT_EQ(s.inventory->CurrentEquipmentList.size(), 1u);
    if (s.hud.live()) {
        EXPECT_FALSE(s.f->scene().find("Text_GrabHint")) << "no hint for a busy register";
    }
    s.fitting->getComponent<CashRegister>()->isBusy = false;
    s.p.hero->GrableObject = nullptr;
    s.f->frames(1);
    s.f->tap(engine::KeyCode::F);
    EXPECT_FALSE(fitting) << "once free it can be taken back";
}

// Standing in a counter's volume the player works the register with clicks: a click
// on a product is the register's, and the crosshair's targeting waits that frame.
TEST(InteractionGrab, AtTheCounterAClickOnAProductComesFirst) {
    PlayerParts p;
    CashRegister* reg = nullptr;
    ItemScript* crate = nullptr;
    WorldFixture f([&](engine::Scene& s) {
        p = testing_support::addPlayer(s, {0, 0.02f, 0});
        engine::GameObject& counter =
            testing_support::makeBox(s, "Counter", {0, 1, 0}, {3, 2, 3}, true);
        counter.setTag("Item");
        reg = &counter.addComponent<CashRegister>();
        engine::GameObject& product = testing_support::makeBox(
            s, "Product", kEye + engine::Vec3{0, -0.8f, 1.0f}, {0.2f, 0.2f, 0.2f});
        product.setTag("Sellable");
        product.addComponent<SellableObject>();
        engine::GameObject& c = testing_support::makeBox(
            s, "Crate", kEye + engine::Vec3{0, 0, 1.5f}, {0.5f, 0.5f, 0.5f});
        c.setTag("Item");
        crate = &c.addComponent<ItemScript>();
    });
    f.frames(3);
    ASSERT_EQ(p.hero->currentCashRegister, reg) << "standing in the counter's volume";

    const engine::Camera& cam = *engine::Camera::main();
    const engine::Vec3 onScreen = cam.worldToScreenPoint(kEye + engine::Vec3{0, -0.8f, 1.0f});
    p.hero->InteractableObject = nullptr;
    f.input->movePointer({onScreen.x, onScreen.y});
    f.input->pressKey(engine::KeyCode::Mouse0);
    f.frames(1);
    EXPECT_FALSE(p.hero->InteractableObject) << "the click took the frame";
    f.input->releaseKey(engine::KeyCode::Mouse0);
    f.frames(1);
    EXPECT_EQ(p.hero->InteractableObject, crate);

    p.controller->move({0, 0, -3});
    f.frames(3);
    EXPECT_FALSE(p.hero->currentCashRegister) << "left the counter";
}
