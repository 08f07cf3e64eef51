// Stocking the store through the whole game, played as the player: rent the shop, buy a
// shelf and a box of milk from the seller, put the shelf up in the shop, call the box
// out of storage, carry it in from the alley where it lands, fill a level of the shelf
// from it, put it down, set the milk's price at the level's price tag; then, after a
// restart, find the shelf, the milk on it, the box with the rest and the price as they
// were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/town_play.h"
#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/speech.h"
#include "game/player/hero_player_script.h"
#include "game/store/equipment.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"
#include "game/ui/game_canvas.h"
#include "game/world/item_script.h"
#include "game/world/shop_script.h"

using namespace Vellmora;
using engine::Vec3;

namespace {

constexpr const char* kShelf = "Small Shelf";
constexpr const char* kBox = "Milk Box";
constexpr int kStockedLevel = 1;

Mode mode() {
    return AdvancedGameManager::Instance ? AdvancedGameManager::Instance->CurrentMode : Mode::Free;
}

engine::GameObject* shelfIn(app::HeadlessGame& game) {
    for (PhysicalEquipmentDetails* d : game.all<PhysicalEquipmentDetails>())
        if (d->Name == kShelf && !d->getComponent<OrderBox>() &&
            !d->gameObject().isBeingDestroyed())
            return &d->gameObject();
    return nullptr;
}

FloorScript& level(engine::GameObject& shelf, int i) {
    return *shelf.getComponentsInChildren<FloorScript>(true)[static_cast<std::size_t>(i)];
}

/// The level's goods just inside the shelf's front: where a player looks to stock it.
Vec3 levelFront(engine::GameObject& shelf, int i) {
    return level(shelf, i).transform().transformPoint({0, 0.08f, -0.2f});
}

/// The products standing in the slots of a level, slot by slot (empty where none).
std::vector<std::string> stockOf(engine::GameObject& shelf, int i) {
    std::vector<std::string> out;
    for (PlacablePoint* slot :
         level(shelf, i).gameObject().getComponentsInChildren<PlacablePoint>(true)) {
        const SellableObject* p = slot->Product();
        out.push_back(p && p->putPoint == slot ? p->Name : "");
    }
    return out;
}

class Player {
public:
    Player(ControllerType scheme, std::shared_ptr<engine::PreferenceStore> save)
        : scheme_(scheme), game(options(scheme, std::move(save))) {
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
    /// The interaction input with nothing aimed at: E, or the touch Interact button.
    void pressInteract() {
        if (!touch()) {
            game.tapKey(engine::KeyCode::E);
            return;
        }
        const engine::GameObject* button = game.find("Button_Interact");
        ASSERT_NE(button, nullptr) << "the Interact button shows while carrying";
        const engine::Vec2 at =
            button->getComponent<engine::ui::RectTransform>()->screenRect().center();
        game.input().finger(engine::InputEvent::Type::FingerDown, 3, at);
        game.step(1);
        game.input().finger(engine::InputEvent::Type::FingerUp, 3, at);
        game.step(1);
    }

    ControllerType scheme_;
    app::HeadlessGame game;
};

void stockTheStore(ControllerType scheme) {
    auto save = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    Vec3 shelfAt;
    std::vector<std::string> stocked;
    {
        Player p(scheme, save);
        app::HeadlessGame& game = p.game;
        ASSERT_TRUE(game.get<ShopScript>());

        // The shop, then the seller over the road: a shelf and a box of milk.
        p.interactWith(game.get<ShopScript>()->gameObject().name());
        ASSERT_TRUE(game.typeInto("InputField_ShopName", "Corner Market"));
        ASSERT_TRUE(game.pressButton("Button_ShopName_Confirm"));
        game.step(2);
        const std::string seller = game.get<SellerScript>()->gameObject().name();
        for (int i = 0; i < 12 && mode() != Mode::InSellerList; ++i) {
            p.interactWith(seller);
            game.runSeconds(3);
        }
        ASSERT_EQ(mode(), Mode::InSellerList);
        ASSERT_TRUE(game.pressButton("Entry Small Shelf"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Tab_Sellables"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Entry Milk Box"));
        game.step(2);
        ASSERT_EQ(game.store().getInt(kBox, 0), 1);
        ASSERT_TRUE(game.pressButton("Button_CloseInventory"));
        game.step(2);

        // The shelf up in the middle of the shop, its front to the door.
        Vec3 floor;
        ASSERT_TRUE(testing_support::stepIntoTheStore(game, &floor));
        ASSERT_TRUE(testing_support::takeOutOfStorage(game, kShelf, p.touch()));
        ASSERT_TRUE(game.face(floor + Vec3{0, 0.1f, 0.5f}));
        ASSERT_TRUE(game.runUntil([&] { return game.text("Text_Fit") == "Fits here"; }, 60));
        if (p.touch())
            ASSERT_TRUE(game.pressButton("Button_Locate"));
        else
            game.tapKey(engine::KeyCode::Mouse0);
        game.step(2);
        engine::GameObject* shelf = shelfIn(game);
        ASSERT_NE(shelf, nullptr);
        shelfAt = shelf->transform().position();
        game.runSeconds(1.6); // the hammer goes back to empty hands

        // The box out of storage: it lands in the alley beside the store.
        game.runSeconds(0.3);
        if (p.touch())
            ASSERT_TRUE(game.pressButton("Button_Tools"));
        else
            game.tapKey(engine::KeyCode::Tab);
        game.step(2);
        ASSERT_TRUE(game.pressButton("Button_CallShipment"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Entry Milk Box"));
        game.step(2);
        ASSERT_TRUE(game.pressButton("Button_CloseInventory"));
        game.step(2);
        ASSERT_EQ(mode(), Mode::Free);
        ASSERT_TRUE(game.find(kBox)) << "delivered";
        game.runSeconds(2); // it falls to the ground

        // Carry it in and fill the shelf's middle level.
        p.interactWith(kBox);
        ASSERT_EQ(mode(), Mode::HoldingForOrdering);
        ASSERT_TRUE(game.find("Panel_Stocking"));
        const Vec3 front = shelfAt - shelf->transform().forward() * 1.0f;
        ASSERT_TRUE(game.walkTo(Vec3{front.x, 0, front.z}, 0.3f));
        ASSERT_TRUE(game.face(levelFront(*shelf, kStockedLevel)));
        if (p.touch()) {
            for (int i = 0; i < 5; ++i) {
                ASSERT_TRUE(game.pressButton("Button_Stock"));
                game.step(3);
            }
        } else {
            game.holdKey(engine::KeyCode::Mouse0, 60);
        }
        game.runSeconds(0.3); // the last glide
        stocked = stockOf(*shelf, kStockedLevel);
        EXPECT_EQ(stocked, (std::vector<std::string>(4, "Milk"))) << "the level in view, full";
        EXPECT_EQ(stockOf(*shelf, 0), (std::vector<std::string>(4, ""))) << "no other level";
        EXPECT_EQ(game.text(kBox), "8") << "the box's count";
        EXPECT_EQ(game.text("Price Tag 0"), "$6") << "the level shows the milk's price";

        // Put it down, then price the milk at the level's tag.
        game.face(shelfAt + Vec3{0, 0.05f, 0} - shelf->transform().forward() * 0.6f);
        p.pressInteract();
        ASSERT_EQ(mode(), Mode::Free);
        EXPECT_FALSE(game.find("Panel_Stocking"));
        game.runSeconds(2.5); // it lands and its place is saved
        // The tag is small: the view is brought onto its middle (facing it by name stops
        // as soon as its edge is under the crosshair, and the view's smoothing can carry
        // on past it).
        ASSERT_TRUE(game.walkTo("Price Tag 0"));
        ASSERT_TRUE(testing_support::aimAt(p.game, "Price Tag 0"));
        p.pressInteract();
        game.step(2);
        ASSERT_TRUE(game.find("Panel_Product_Price"));
        EXPECT_EQ(game.text("Text_Product_Cost"), "$3");
        EXPECT_EQ(game.text("InputField_Product_Price"), "6");
        ASSERT_TRUE(game.pressButton("Button_Price_Increase"));
        ASSERT_TRUE(game.pressButton("Button_Price_Increase"));
        EXPECT_EQ(game.text("InputField_Product_Price"), "8");
        EXPECT_EQ(game.text("Text_Product_Status"), "Average! Good");
        ASSERT_TRUE(game.pressButton("Button_Price_Save"));
        game.step(2);
        EXPECT_FALSE(game.find("Panel_Product_Price"));
        EXPECT_EQ(game.text("Price Tag 0"), "$8");
        for (const std::string& stub : game.stubsReached())
            EXPECT_FALSE(stub.starts_with("InventoryManager::") || stub.starts_with("OrderBox") ||
                         stub.starts_with("GameCanvas::Click_Product") ||
                         stub.starts_with("FloorScript"))
                << "stocking ran into " << stub;
    }

    // After a restart: the shelf where it stood, the milk in the same slots under the
    // price set, the box with the rest.
    Player again(scheme, save);
    app::HeadlessGame& game = again.game;
    engine::GameObject* shelf = shelfIn(game);
    ASSERT_NE(shelf, nullptr);
    EXPECT_LT((shelf->transform().position() - shelfAt).length(), 1e-3f);
    EXPECT_EQ(stockOf(*shelf, kStockedLevel), stocked);
    EXPECT_EQ(level(*shelf, kStockedLevel).ProductNameOntheFloor, "Milk");
    EXPECT_EQ(game.text("Price Tag 0"), "$8");
    ASSERT_TRUE(game.find(kBox));
    EXPECT_EQ(game.text(kBox), "8");
}

TEST(StoreStocking, CarryABoxInStockAShelfPriceItAndFindItAllAfterARestartWithKeysAndMouse) {
    stockTheStore(ControllerType::PC);
}

TEST(StoreStocking, CarryABoxInStockAShelfPriceItAndFindItAllAfterARestartWithTouch) {
    stockTheStore(ControllerType::Mobile);
}

} // namespace
