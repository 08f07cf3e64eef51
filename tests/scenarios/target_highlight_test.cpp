// What the crosshair is on glows a little, and only that: the for-rent board lights up
// while aimed at, not the shop it belongs to, and goes dark again when the view turns
// away or a panel covers play.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/shop_script.h"

namespace {

bool glows(const engine::MeshRenderer& r) {
    const engine::Color c = r.highlight();
    return c.r + c.g + c.b > 0;
}

/// Glowing renderers under `root`, by object name.
std::vector<std::string> glowing(const engine::GameObject& root) {
    std::vector<std::string> out;
    for (const engine::MeshRenderer* r : root.getComponentsInChildren<engine::MeshRenderer>(true))
        if (glows(*r)) out.push_back(r->gameObject().name());
    return out;
}

TEST(TargetHighlight, TheAimedBoardGlowsAloneUntilTheViewLeavesIt) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(2.5);
    auto* shop = game.get<Vellmora::ShopScript>();
    ASSERT_NE(shop, nullptr);
    const engine::GameObject& store = shop->gameObject();
    EXPECT_TRUE(glowing(store).empty());

    ASSERT_TRUE(game.walkTo(store.name(), 1.6f));
    ASSERT_TRUE(game.face(store.name()));
    game.step(2);
    ASSERT_EQ(game.text("Text_Info"), "Store premises\n(E) Rent");
    const std::vector<std::string> lit = glowing(store);
    EXPECT_NE(std::find(lit.begin(), lit.end(), "Board"), lit.end());
    const engine::GameObject* keys = game.find("ShopKeys");
    ASSERT_NE(keys, nullptr);
    for (const std::string& name : lit)
        EXPECT_TRUE(keys->transform().find(name) || name == "ShopKeys")
            << name << " glows, but it is not the board";

    game.tapKey(engine::KeyCode::Escape); // the pause menu covers play
    EXPECT_TRUE(glowing(store).empty());
    game.tapKey(engine::KeyCode::Escape);
    EXPECT_FALSE(glowing(store).empty()) << "aimed at again once play goes on";

    for (int i = 0; i < 30; ++i) {
        game.moveMouse({40, 0});
        game.step(1);
    }
    game.step(2);
    EXPECT_NE(game.text("Text_Info"), "Store premises\n(E) Rent");
    EXPECT_TRUE(glowing(store).empty());
}

} // namespace
