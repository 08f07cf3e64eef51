// Saves the game did not write: the game starts, shows what it reads and keeps
// counting without wrapping when the player picks up a money bag.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "../support/town_play.h"
#include "app/headless_game.h"

namespace {

// Each case fills a fresh in-memory preference store before a game exists, then a headless game
// starts on that store and is taken through the Continue and Start buttons into gameplay. The HUD
// texts are compared there once before and once after a single money bag is collected. Expected
// amounts are strings because the comparison is with the displayed text.
struct Case {
    const char* what;
    std::function<void(engine::PreferenceStore&)> save;
    const char* money;
    const char* experience;
    /// After the near money bag (150).
    const char* moneyAfter;
};

TEST(EconomySave, DamagedSavesStillPlay) {
    const std::string longName(1 << 20, 'x');
    // The bag adds 150 but the balance stops at INT_MAX, so 2147483647 stays put, while INT_MIN is
    // first raised to -2147483647 and then becomes -2147483497.
    const Case cases[] = {
        {"every value of the wrong type",
         [](engine::PreferenceStore& s) {
             // Text under a number's key counts as unreadable, so the new-game values show: 1000
             // money, experience 1.
             s.setString("Money", "a lot");
             s.setString("Experience", "high");
             s.setString("LastXPEarnedMoney", "?");
             s.setFloat("cashierHired", 1.0f);
         },
         "1000", "1", "1150"},
        {"money at the top", [](engine::PreferenceStore& s) { s.setInt("Money", INT_MAX); },
         "2147483647", "1", "2147483647"},
        {"deep in debt, held at the lowest balance",
         [](engine::PreferenceStore& s) { s.setInt("Money", INT_MIN); }, "-2147483647", "1",
         "-2147483497"},
        {"negative experience",
         [](engine::PreferenceStore& s) {
             s.setInt("Money", 10);
             // Experience below zero is shown as 0, while the valid money beside it is kept: 10 +
             // 150 = 160.
             s.setInt("Experience", -40);
         },
         "10", "0", "160"},
        {"a megabyte profile name",
         [&](engine::PreferenceStore& s) {
             s.setInt("Money", 7);
             s.setString("ProfileName", longName);
         },
         "7", "1", "157"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case keeps one case's keys out of the next.
        auto store = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
        c.save(*store);
        app::HeadlessGameOptions o;
        o.store = store;
        app::HeadlessGame game(o);
        game.step(1);
        ASSERT_NE(game.find("ButtonContinue"), nullptr) << "any money key marks a saved game";
        ASSERT_TRUE(game.pressButton("ButtonContinue"));
        ASSERT_TRUE(game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600));
        ASSERT_TRUE(game.pressButton("ButtonStart"));
        ASSERT_TRUE(game.runUntil([&] { return game.inGameplay(); }, 60));
        game.step(2);
        EXPECT_EQ(game.text("Text_Money"), c.money);
        EXPECT_EQ(game.text("Text_Experience"), c.experience);
        game.runSeconds(2.5); // the wake-up
        ASSERT_TRUE(testing_support::collectBag(game));
        EXPECT_EQ(game.text("Text_Money"), c.moneyAfter);
        game.runSeconds(1);
    }
}

} // namespace
