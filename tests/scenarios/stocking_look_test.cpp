// Pictures of stocking as the player sees it, drawn offscreen (software GL) at the size
// a phone shows on the touch scheme and at desktop size on the keyboard scheme: a shelf
// level stocked with milk under its price tag, an order box carried in front of the
// view with the stocking bar, and the price panel open over the shelf. The store is
// stocked first in a game without pictures and saved; the pictures come from the game
// that starts on that save. The PNGs land in <build>/stocking_look (or
// $VELLMORA_STOCKING_LOOK_DIR) for people to look at; the test checks that each panel
// stands out from the view behind it and that the tag and the box read as they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/town_play.h"
#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/core/advanced_game_manager.h"
#include "game/player/hero_player_script.h"
#include "game/store/equipment.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"
#include "game/world/item_script.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Vellmora;
using engine::Vec3;

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_STOCKING_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "stocking_look";
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    /// Mean colour inside a screen rectangle (pixels, origin bottom left).
    Vec3 mean(float x0, float y0, float x1, float y1) const {
        Vec3 sum{};
        int n = 0;
        for (int py = static_cast<int>(y0); py < static_cast<int>(y1); ++py)
            for (int px = static_cast<int>(x0); px < static_cast<int>(x1); ++px) {
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                const std::size_t i = static_cast<std::size_t>((py * w + px) * 4);
                sum = sum + Vec3{static_cast<float>(rgba[i]), static_cast<float>(rgba[i + 1]),
                                 static_cast<float>(rgba[i + 2])};
                ++n;
            }
        return n ? sum * (1.0f / static_cast<float>(n)) : sum;
    }
};

engine::GameObject* theShelf(app::HeadlessGame& game) {
    for (PhysicalEquipmentDetails* d : game.all<PhysicalEquipmentDetails>())
        if (d->Name == "Small Shelf") return &d->gameObject();
    return nullptr;
}

Vec3 levelFront(engine::GameObject& shelf, int i) {
    const auto levels = shelf.getComponentsInChildren<FloorScript>(true);
    return levels[static_cast<std::size_t>(i)]->transform().transformPoint({0, 0.08f, -0.2f});
}

/// A rented store with a small shelf in the middle, four milks on its middle level priced
/// at 8, and the box with the other eight lying in front of it; played without pictures.
std::shared_ptr<engine::PreferenceStore> stockedStore() {
    auto save = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    save->setInt("IsRented1", 1);
    save->setString("ShopName1", "Corner Market");
    save->setInt("Small Shelf", 1);
    save->setInt("Milk Box", 1);
    app::HeadlessGameOptions o;
    o.store = save;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(2.0);
    Vec3 middle;
    if (!testing_support::stepIntoTheStore(game, &middle)) return nullptr;
    if (!testing_support::takeOutOfStorage(game, "Small Shelf", false)) return nullptr;
    game.face(Vec3{middle.x, 0.1f, middle.z + 0.5f});
    game.runSeconds(0.5);
    game.tapKey(engine::KeyCode::Mouse0);
    game.runSeconds(1.8);
    engine::GameObject* shelf = theShelf(game);
    if (!shelf) return nullptr;
    game.tapKey(engine::KeyCode::Tab);
    game.step(2);
    game.pressButton("Button_CallShipment");
    game.step(2);
    game.pressButton("Entry Milk Box");
    game.step(2);
    game.pressButton("Button_CloseInventory");
    game.runSeconds(2);
    if (!game.walkTo("Milk Box") || !game.interact("Milk Box")) return nullptr;
    const Vec3 front = shelf->transform().position() - shelf->transform().forward() * 1.0f;
    if (!game.walkTo(Vec3{front.x, 0, front.z}, 0.3f)) return nullptr;
    game.face(levelFront(*shelf, 1));
    game.holdKey(engine::KeyCode::Mouse0, 60);
    // Turned away from the shelf, the box is thrown onto the open floor.
    game.face(shelf->transform().position() + Vec3{0, 1.0f, 0} -
              shelf->transform().forward() * 4.0f);
    game.tapKey(engine::KeyCode::E);
    game.runSeconds(2.5);
    if (!testing_support::aimAt(game, "Price Tag 0")) return nullptr;
    game.tapKey(engine::KeyCode::E);
    game.step(2);
    game.pressButton("Button_Price_Increase");
    game.pressButton("Button_Price_Increase");
    game.pressButton("Button_Price_Save");
    game.step(2);
    return save;
}

engine::Vec2 screenCentreOf(app::HeadlessGame& game, const char* name) {
    const engine::GameObject* g = game.find(name);
    return g ? g->getComponent<engine::ui::RectTransform>()->screenRect().center() : engine::Vec2{};
}

void lookAtStocking(ControllerType scheme, int width, int height, const char* suffix) {
    const auto save = stockedStore();
    ASSERT_TRUE(save) << "stocking the store without pictures did not get through";
    ASSERT_EQ(save->getInt("ProducSellingPriceMilk", 0), 8);
    // The "Low" graphics quality a player can choose (the settings' own key): the
    // pictures are about the stock, and shadows cost most of the software renderer's time.
    save->setInt("QualitySetting", 0);

    app::HeadlessGameOptions o;
    o.store = save;
    o.scheme = scheme;
    o.start = app::StartAt::Gameplay;
    o.render = true;
    o.width = width;
    o.height = height;
    std::unique_ptr<app::HeadlessGame> made;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps a few blocks of its own for the process's life.
        __lsan::ScopedDisabler driverAllocations;
#endif
        made = std::make_unique<app::HeadlessGame>(o);
        made->runSeconds(2.5);
    }
    app::HeadlessGame& game = *made;
    auto* renderer = game.engine().service<engine::Renderer>();
    ASSERT_NE(renderer, nullptr) << "no offscreen GL context";
    const std::filesystem::path dir = lookDir();
    std::filesystem::create_directories(dir);
    const auto picture = [&](const char* name, Picture& p) {
        ASSERT_TRUE(game.screenshot((dir / (std::string(name) + suffix + ".png")).string()));
        ASSERT_TRUE(renderer->readPixels(p.rgba, p.w, p.h));
    };

    // Into the store (the door is shut again after a restart), up to the shelf.
    ASSERT_TRUE(game.walkTo("StoreDoor") && game.interact("StoreDoor"));
    game.runSeconds(0.6);
    engine::GameObject* shelf = theShelf(game);
    ASSERT_NE(shelf, nullptr);
    const Vec3 front = shelf->transform().position() - shelf->transform().forward() * 1.1f;
    ASSERT_TRUE(game.walkTo(Vec3{front.x, 0, front.z}, 0.3f));
    ASSERT_TRUE(game.face(levelFront(*shelf, 1)));
    game.runSeconds(0.3);
    Picture stocked;
    picture("stocked_shelf", stocked);
    EXPECT_EQ(game.text("Price Tag 0"), "$8");

    // The box, carried: the bar tells how to stock and to put it down.
    ASSERT_TRUE(game.walkTo("Milk Box") && game.interact("Milk Box"));
    ASSERT_EQ(AdvancedGameManager::Instance->CurrentMode, Mode::HoldingForOrdering);
    ASSERT_TRUE(game.walkTo(Vec3{front.x, 0, front.z}, 0.3f));
    ASSERT_TRUE(game.face(levelFront(*shelf, 2)));
    game.runSeconds(0.3);
    Picture carrying;
    picture("carrying_a_box", carrying);
    EXPECT_EQ(game.text("Milk Box"), "8");
    const engine::Vec2 bar = screenCentreOf(game, "Panel_Stocking");
    const Vec3 barColour = carrying.mean(bar.x - 20, bar.y - 10, bar.x + 20, bar.y + 10);
    const Vec3 sky =
        carrying.mean(0, static_cast<float>(height) - 10, 20, static_cast<float>(height));
    EXPECT_GT((barColour - sky).length(), 40.0f) << "the stocking bar stands out";

    // The price panel over the shelf.
    if (scheme == ControllerType::Mobile) {
        const engine::GameObject* button = game.find("Button_Interact");
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at =
            button->getComponent<engine::ui::RectTransform>()->screenRect().center();
        game.input().finger(engine::InputEvent::Type::FingerDown, 3, at);
        game.step(1);
        game.input().finger(engine::InputEvent::Type::FingerUp, 3, at);
        game.step(1);
    } else {
        game.tapKey(engine::KeyCode::E);
    }
    game.runSeconds(2.5);
    ASSERT_TRUE(testing_support::aimAt(game, "Price Tag 0"));
    if (scheme == ControllerType::Mobile) {
        ASSERT_TRUE(game.interact("Price Tag 0"));
    } else {
        game.tapKey(engine::KeyCode::E);
    }
    game.step(2);
    ASSERT_TRUE(game.find("Panel_Product_Price"));
    Picture priced;
    picture("price_panel", priced);
    EXPECT_EQ(game.text("InputField_Product_Price"), "8");
    EXPECT_EQ(game.text("Text_Product_Status"), "Average! Good");
}

TEST(StockingLook, AtPhoneSizeOnTheTouchScheme) {
    lookAtStocking(ControllerType::Mobile, 640, 296, "_phone");
}

TEST(StockingLook, AtDesktopSizeWithKeysAndMouse) {
    lookAtStocking(ControllerType::PC, 960, 540, "_desktop");
}

} // namespace
