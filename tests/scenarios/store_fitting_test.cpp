// Fitting out the store through the whole game, played as the player: rent the shop,
// cross the road to the seller and buy a shelf, take it out of storage with the tool
// panel, aim its hologram at the shop's floor and put it down; then see it standing
// there, in the way of whoever walks across the floor, and still there after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/navigation_helpers.h"
#include "../support/town_play.h"
#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/speech.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/ui/game_canvas.h"
#include "game/world/shop_script.h"

using namespace Vellmora;
using engine::Vec3;
using testing_support::pathLength;

namespace {

constexpr const char* kShelf = "Small Shelf";

Mode mode() {
    return AdvancedGameManager::Instance ? AdvancedGameManager::Instance->CurrentMode : Mode::Free;
}

std::string banner() {
    engine::GameObject* panel = GameCanvas::Instance->Panel_WarningPanel.get();
    if (!panel || !panel->activeInHierarchy()) return {};
    auto* t = panel->getComponentInChildren<engine::ui::Text>();
    return t ? t->text : std::string();
}

/// The shelves standing in the store (holograms aside).
std::vector<engine::GameObject*> shelvesInTheStore(app::HeadlessGame& game) {
    std::vector<engine::GameObject*> out;
    const engine::GameObject* interior = game.find("Store interior");
    for (PhysicalEquipmentDetails* d : game.all<PhysicalEquipmentDetails>()) {
        engine::GameObject& g = d->gameObject();
        if (d->Name == kShelf && interior && g.transform().parent() == &interior->transform() &&
            !g.isBeingDestroyed())
            out.push_back(&g);
    }
    return out;
}

/// The bodies of buying, placing and the saved layout (the shelves' own start and the
/// products' attachment are another feature's).
bool ownStub(const std::string& name) {
    if (name == "InventoryManager::ArrangeEverything") return false;
    for (const char* mine : {"InventoryManager::", "EquipmentScript::", "ObjectPlacing::",
                             "PhysicalEquipmentDetails::", "buildStore"})
        if (name.starts_with(mine)) return true;
    return false;
}

class Player {
public:
    Player(ControllerType scheme, std::shared_ptr<engine::PreferenceStore> save)
        : game(options(scheme, save)) {
        game.runSeconds(2.5);
    }
    static app::HeadlessGameOptions options(ControllerType scheme,
                                            std::shared_ptr<engine::PreferenceStore> save) {
        app::HeadlessGameOptions o;
        o.store = std::move(save);
        o.scheme = scheme;
        o.start = app::StartAt::Gameplay;
        return o;
    }
    bool touch() const { return scheme_ == ControllerType::Mobile; }

    void interactWith(const std::string& name) {
        ASSERT_TRUE(game.walkTo(name)) << name;
        ASSERT_TRUE(game.interact(name)) << name;
        game.runSeconds(0.6); // the shared cooldown of interactions
    }

    app::HeadlessGame game;
    ControllerType scheme_ = ControllerType::PC;
};

void fitOutTheStore(ControllerType scheme) {
    auto save = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    Vec3 placedAt;
    {
        Player p(scheme, save);
        p.scheme_ = scheme;
        app::HeadlessGame& game = p.game;
        ASSERT_TRUE(game.get<ShopScript>());

        // Rent and name the shop at its keys by the door.
        p.interactWith(game.get<ShopScript>()->gameObject().name());
        ASSERT_TRUE(game.find("Panel_ShopName"));
        ASSERT_TRUE(game.typeInto("InputField_ShopName", "Corner Market"));
        ASSERT_TRUE(game.pressButton("Button_ShopName_Confirm"));
        game.step(2);
        ASSERT_EQ(game.text("Text_Money"), "650");

        // Across the road, the seller: after her first words she opens her catalogue.
        const std::string seller = game.get<SellerScript>()->gameObject().name();
        for (int i = 0; i < 12 && mode() != Mode::InSellerList; ++i) {
            p.interactWith(seller);
            game.runSeconds(3);
        }
        ASSERT_EQ(mode(), Mode::InSellerList);
        ASSERT_TRUE(game.pressButton("Entry Small Shelf"));
        game.step(2);
        EXPECT_EQ(banner(), "Added to Inventory!");
        EXPECT_EQ(game.text("Text_Money"), "550");
        EXPECT_EQ(game.store().getInt(kShelf, 0), 1);
        ASSERT_TRUE(game.pressButton("Button_CloseInventory"));
        game.step(2);
        ASSERT_EQ(mode(), Mode::Free);

        // Back over the road and in through the shop's door.
        Vec3 floor;
        ASSERT_TRUE(testing_support::stepIntoTheStore(game, &floor));

        // The hammer from the tool panel; the shelf from storage.
        const auto takeOut = [&] {
            ASSERT_TRUE(testing_support::takeOutOfStorage(game, kShelf, p.touch()));
            ASSERT_EQ(mode(), Mode::InInventoryLocating);
            EXPECT_FALSE(game.find("Panel_Inventory")) << "the panel closes for the placement";
            EXPECT_TRUE(game.find("Panel_LocatingInfo"));
        };
        takeOut();
        // Changing one's mind puts it back: Escape, or the bar's cancel button on a phone.
        if (p.touch()) {
            ASSERT_TRUE(game.pressButton("Button_CancelLocating"));
        } else {
            game.tapKey(engine::KeyCode::Escape);
        }
        game.step(2);
        EXPECT_EQ(mode(), Mode::Free);
        EXPECT_FALSE(game.find("Panel_Pause")) << "Escape only cancelled the placement";
        EXPECT_EQ(game.store().getInt(kShelf, 0), 1);
        EXPECT_TRUE(shelvesInTheStore(game).empty());
        game.runSeconds(0.5); // the tool button takes a quarter second between presses
        takeOut();

        // Aim at the floor ahead; the bar says when it fits, in words.
        ASSERT_TRUE(game.face(floor + Vec3{0, 0.1f, 0.5f}));
        ASSERT_TRUE(game.runUntil([&] { return game.text("Text_Fit") == "Fits here"; }, 60))
            << game.text("Text_Fit");
        if (p.touch()) {
            ASSERT_TRUE(game.pressButton("Button_Locate"));
            game.step(1);
        } else {
            game.tapKey(engine::KeyCode::Mouse0);
        }
        game.step(2);
        EXPECT_EQ(mode(), Mode::Free);
        EXPECT_FALSE(game.find("Panel_LocatingInfo"));

        // It stands in the store, saved, and storage is empty again.
        const auto shelves = shelvesInTheStore(game);
        ASSERT_EQ(shelves.size(), 1u);
        engine::GameObject& shelf = *shelves.front();
        placedAt = shelf.transform().position();
        EXPECT_FALSE(shelf.getComponent<engine::BoxCollider>()->isTrigger());
        EXPECT_EQ(game.store().getInt(kShelf, -1), 0);
        EXPECT_EQ(game.store().getInt("Small Shelf_Count", -1), 0);
        EXPECT_FLOAT_EQ(game.store().getFloat("Small Shelf0_PosX", 0), placedAt.x);

        // Customers walk round it: the way across the floor through its place bends.
        const Vec3 before = placedAt + shelf.transform().forward() * -1.2f;
        const Vec3 behind = placedAt + shelf.transform().forward() * 1.2f;
        EXPECT_GT(pathLength(before, behind), 2.4f + 0.3f);
        for (const std::string& stub : game.stubsReached())
            EXPECT_FALSE(ownStub(stub)) << "buying and placing ran into " << stub;
    }

    // After a restart the shelf stands where it was put.
    Player again(scheme, save);
    const auto shelves = shelvesInTheStore(again.game);
    ASSERT_EQ(shelves.size(), 1u);
    EXPECT_LT((shelves.front()->transform().position() - placedAt).length(), 1e-3f);
}

TEST(StoreFitting, BuyAShelfPlaceItInTheShopAndFindItInTheWayWithKeysAndMouse) {
    fitOutTheStore(ControllerType::PC);
}

TEST(StoreFitting, BuyAShelfPlaceItInTheShopAndFindItInTheWayWithTouch) {
    fitOutTheStore(ControllerType::Mobile);
}

} // namespace
