// Closing a panel never turns the view: the mouse moved while a panel was open is
// not looking around, and neither is the jump of the pointer when it is locked again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/headless_game.h"
#include "content/town/town_plan.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/player/hero_player_script.h"

namespace {

struct PanelCase {
    const char* name;
    std::function<void(app::HeadlessGame&)> open;
    std::function<void(app::HeadlessGame&)> close;
    const char* panel; ///< the object that shows while it is open
    /// Where the player goes first, before the view is taken down (may be empty).
    std::function<void(app::HeadlessGame&)> before = {};
};

void pressOrFail(app::HeadlessGame& game, const char* button) {
    ASSERT_TRUE(game.pressButton(button)) << button;
}

const PanelCase kPanels[] = {
    {"pause", [](app::HeadlessGame& g) { g.tapKey(engine::KeyCode::Escape); },
     [](app::HeadlessGame& g) { g.tapKey(engine::KeyCode::Escape); }, "Panel_Pause"},
    {"pause button", [](app::HeadlessGame& g) { pressOrFail(g, "Button_Pause"); },
     [](app::HeadlessGame& g) { pressOrFail(g, "Button_Continue"); }, "Panel_Pause"},
    {"tool panel", [](app::HeadlessGame& g) { g.tapKey(engine::KeyCode::Tab); },
     [](app::HeadlessGame& g) { g.tapKey(engine::KeyCode::Tab); }, "Panel_MechanicSelection"},
    {"storage",
     [](app::HeadlessGame& g) {
         g.tapKey(engine::KeyCode::Tab);
         pressOrFail(g, "Button_Build");
     },
     [](app::HeadlessGame& g) { pressOrFail(g, "Button_CloseInventory"); }, "Panel_Inventory"},
    {"map", [](app::HeadlessGame& g) { g.tapKey(engine::KeyCode::M); },
     [](app::HeadlessGame& g) { g.tapKey(engine::KeyCode::M); }, "MapPanel"},
    {"the seller's catalogue", [](app::HeadlessGame& g) { ASSERT_TRUE(g.interact("Seller")); },
     [](app::HeadlessGame& g) { g.tapKey(engine::KeyCode::Escape); }, "Panel_Inventory",
     [](app::HeadlessGame& g) {
         // Met before: she opens her catalogue at once.
         g.store().setInt("Meet_Before_Seller", 1);
         ASSERT_TRUE(g.walkTo("Seller"));
         ASSERT_TRUE(g.face("Seller"));
     }},
};

engine::Quat viewRotation(app::HeadlessGame&) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform().rotation() : engine::Quat::identity();
}

void expectSameRotation(engine::Quat a, engine::Quat b, const std::string& what) {
    EXPECT_NEAR(std::abs(engine::dot(a, b)), 1.0f, 1e-5f) << what;
}

TEST(PanelView, ClosingAPanelLeavesTheViewWhereItWas) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        app::HeadlessGameOptions options;
        options.start = app::StartAt::Gameplay;
        app::HeadlessGame game(options);
        game.runSeconds(2.5);
        ASSERT_NE(engine::Camera::main(), nullptr);
        if (c.before) c.before(game);
        // The view settles after start-up (and the walk).
        game.runSeconds(1);
        const engine::Quat before = viewRotation(game);

        c.open(game);
        ASSERT_NE(game.find(c.panel), nullptr) << "the panel opened";
        for (int i = 0; i < 20; ++i) {
            game.moveMouse({40, 25});
            game.step();
        }
        expectSameRotation(before, viewRotation(game), "the view stays while the panel is open");

        // The pointer moves on in the frame the panel closes, as a real hand does.
        game.moveMouse({30, -20});
        c.close(game);
        EXPECT_EQ(game.find(c.panel), nullptr) << "the panel closed";
        EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
        game.runSeconds(1);
        expectSameRotation(before, viewRotation(game), "the view after the panel closed");

        // Looking still works afterwards.
        for (int i = 0; i < 10; ++i) {
            game.moveMouse({40, 0});
            game.step();
        }
        game.runSeconds(0.5);
        EXPECT_LT(std::abs(engine::dot(before, viewRotation(game))), 0.999f)
            << "the mouse turns the view again";
        // What this claims is the HUD's own: none of its panels may be a stand-in.
        EXPECT_FALSE(game.reachedStub("GameCanvas::"));
    }
}

TEST(PanelView, NamingARentedShopLeavesTheViewOnTheSign) {
    app::HeadlessGameOptions options;
    options.start = app::StartAt::Gameplay;
    app::HeadlessGame game(options);
    game.runSeconds(2.5);
    auto* player = game.get<Vellmora::HeroPlayerScript>();
    ASSERT_NE(player, nullptr);
    // Up to the pavement's edge, then the crosshair onto the for-rent board.
    const float pavementEdge = Vellmora::town::kForecourt.minZ;
    for (int i = 0; i < 60 && player->transform().position().z < pavementEdge - 0.3f; ++i) {
        game.holdKey(engine::KeyCode::W, 3);
        game.step(12);
    }
    bool aimed = false;
    for (int i = 0; i < 120 && !aimed; ++i) {
        game.moveMouse({-3, 0});
        game.step(2);
        aimed = game.text("Text_Info") == "Store premises\n(E) Rent";
    }
    ASSERT_TRUE(aimed);
    game.runSeconds(0.5);
    const engine::Quat before = viewRotation(game);

    game.tapKey(engine::KeyCode::E);
    ASSERT_NE(game.find("Panel_ShopName"), nullptr);
    for (int i = 0; i < 20; ++i) {
        game.moveMouse({-40, 30});
        game.step();
    }
    ASSERT_TRUE(game.typeInto("InputField_ShopName", "Still View"));
    game.moveMouse({25, 25});
    ASSERT_TRUE(game.pressButton("Button_ShopName_Confirm"));
    game.runSeconds(1);
    EXPECT_EQ(game.find("Panel_ShopName"), nullptr);
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
    expectSameRotation(before, viewRotation(game), "the view after the shop was named");
}

} // namespace
