// The game's first action as a new player does it: from where the player wakes, walk
// up to the shop, stay on the pavement, turn the crosshair onto the for-rent board,
// press the interaction key, name the shop and open it. Keys and mouse only.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "content/town/town_plan.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "game/player/hero_player_script.h"

namespace {

using engine::KeyCode;

TEST(FirstRent, FromThePavementTheCrosshairFindsTheForRentBoardAndTheShopIsRented) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(2.5); // woken up
    auto* player = game.get<Vellmora::HeroPlayerScript>();
    ASSERT_NE(player, nullptr);
    auto at = [&] { return player->transform().position(); };
    EXPECT_EQ(game.text("Text_ShopSign"), "FOR RENT: $350");

    // Short steps straight on towards the shop up to the edge of the pavement.
    const float pavementEdge = Vellmora::town::kForecourt.minZ;
    ASSERT_LT(at().z, pavementEdge - 1.0f) << "the player wakes up away from the shop";
    for (int i = 0; i < 60 && at().z < pavementEdge - 0.3f; ++i) {
        game.holdKey(KeyCode::W, 3);
        game.step(12);
    }
    ASSERT_GT(at().z, pavementEdge - 0.6f) << "walked up to the shop";
    ASSERT_LT(at().z, pavementEdge) << "still on the pavement";

    // The board hangs beside the door on the left: turn left bit by bit until the
    // crosshair's prompt offers the rent.
    const std::string rent = "Store premises\n(E) Rent";
    bool aimed = false;
    for (int i = 0; i < 120 && !aimed; ++i) {
        game.moveMouse({-3, 0});
        game.step(2);
        aimed = game.text("Text_Info") == rent;
    }
    ASSERT_TRUE(aimed) << "the crosshair never found the board; last prompt: '"
                       << game.text("Text_Info") << "'";
    game.step(10);
    ASSERT_EQ(game.text("Text_Info"), rent) << "the prompt holds while the view settles";

    game.tapKey(KeyCode::E);
    game.step(2);
    ASSERT_TRUE(game.find("Panel_ShopName")) << "the naming panel opens";
    EXPECT_EQ(game.text("Text_ShopRent"), "Rent $350") << "the panel says what renting costs";
    // The sign's own colour is marked at first, then the one picked, and only that one.
    auto marked = [&](const char* swatch) {
        const engine::GameObject* s = game.find(swatch);
        const engine::Transform* mark = s ? s->transform().find("Chosen") : nullptr;
        return mark && mark->gameObject().activeInHierarchy();
    };
    EXPECT_TRUE(marked("Button_Color_Blue"));
    ASSERT_TRUE(game.pressButton("Button_Color_Red"));
    EXPECT_TRUE(marked("Button_Color_Red"));
    EXPECT_FALSE(marked("Button_Color_Blue"));
    ASSERT_TRUE(game.typeInto("InputField_ShopName", "First Light"));
    ASSERT_TRUE(game.pressButton("Button_ShopName_Confirm"));
    game.step(2);
    EXPECT_FALSE(game.find("Panel_ShopName"));
    EXPECT_EQ(game.store().getInt("IsRented1", 0), 1);
    EXPECT_EQ(game.text("Text_Money"), "650");
    EXPECT_EQ(game.text("Text_ShopSign"), "First Light");
    EXPECT_EQ(game.store().getString("ShopSignColor1", ""), "0.745,0.157,0.157,1");
    EXPECT_FALSE(game.find("ShopKeys")) << "the keys went with the rental";
    EXPECT_LT(at().z, pavementEdge) << "rented without leaving the pavement";
}

} // namespace
