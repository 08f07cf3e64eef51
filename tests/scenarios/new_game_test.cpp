// New Game over a saved shop: the menu asks first and says what goes; Back or Escape
// (a phone's back key) keeps the save; only agreeing deletes it and starts afresh. On
// both control schemes.
#include <gtest/gtest.h>

#include <memory>

#include "app/headless_game.h"

namespace {

std::shared_ptr<engine::PreferenceStore> savedShop() {
    std::shared_ptr<engine::PreferenceStore> s(engine::makeMemoryStore());
    s->setInt("Money", 1740);
    s->setInt("Experience", 6);
    s->setInt("Day", 9);
    s->setInt("IsRented1", 1);
    s->setString("ShopName1", "Lantern Goods");
    s->setFloat("MouseSensivity", 2.5f);
    return s;
}

bool asked(app::HeadlessGame& game) {
    return game.find("Panel_NewGameConfirm") && !game.find("Panel_MainMenu");
}

TEST(NewGame, OverASavedShopItAsksAndOnlyAgreeingDeletesTheSave) {
    for (const auto scheme : {Vellmora::ControllerType::PC, Vellmora::ControllerType::Mobile}) {
        SCOPED_TRACE(scheme == Vellmora::ControllerType::PC ? "desktop" : "touch");
        app::HeadlessGameOptions o;
        o.store = savedShop();
        o.scheme = scheme;
        app::HeadlessGame game(o);
        game.step(2);
        ASSERT_TRUE(game.find("ButtonContinue"));

        // Changing one's mind, once with the button and once with the key.
        ASSERT_TRUE(game.pressButton("ButtonPlay"));
        game.step(1);
        ASSERT_TRUE(asked(game));
        const std::string question = game.text("Text_NewGameLoss");
        EXPECT_NE(question.find("$1740"), std::string::npos) << question;
        EXPECT_NE(question.find("\"Lantern Goods\""), std::string::npos) << question;
        ASSERT_TRUE(game.pressButton("ButtonCancelNewGame"));
        game.step(1);
        EXPECT_FALSE(game.find("Panel_NewGameConfirm"));
        ASSERT_TRUE(game.pressButton("ButtonPlay"));
        game.step(1);
        ASSERT_TRUE(asked(game));
        game.tapKey(engine::KeyCode::Escape);
        EXPECT_FALSE(game.find("Panel_NewGameConfirm"));
        EXPECT_TRUE(game.find("ButtonContinue"));
        EXPECT_EQ(game.store().getInt("Money", 0), 1740);
        EXPECT_EQ(game.store().getString("ShopName1", ""), "Lantern Goods");
        EXPECT_EQ(game.store().getFloat("MouseSensivity", 0), 2.5f);

        // Agreeing: the save goes before the loading bar, and the game starts afresh.
        ASSERT_TRUE(game.pressButton("ButtonPlay"));
        game.step(1);
        ASSERT_TRUE(game.pressButton("ButtonConfirmNewGame"));
        EXPECT_FALSE(game.store().hasKey("Money"));
        EXPECT_FALSE(game.store().hasKey("ShopName1"));
        ASSERT_TRUE(game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600));
        ASSERT_TRUE(game.pressButton("ButtonStart"));
        ASSERT_TRUE(game.runUntil([&] { return game.inGameplay(); }, 600));
        game.step(2);
        EXPECT_EQ(game.text("Text_Money"), "1000");
        EXPECT_EQ(game.text("Text_ShopSign").rfind("FOR RENT", 0), 0u)
            << game.text("Text_ShopSign");
    }
}

} // namespace
