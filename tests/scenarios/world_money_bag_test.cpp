// A player walks up to a money bag in the town, collects it, and restarts from the
// pause menu: the bag stays collected and the money stays paid, while the one bag
// nobody remembers is back. Played with the keyboard and mouse, and with thumbs on the
// stick, the look pad and the Interact button.
#include <gtest/gtest.h>

#include <string>

#include "../support/town_play.h"
#include "app/headless_game.h"

namespace {

TEST(WorldMoneyBag, CollectedOnceAndForAllOnEitherScheme) {
    struct Case {
        const char* what;
        Vellmora::ControllerType scheme;
    };
    for (const Case c : {Case{"keyboard and mouse", Vellmora::ControllerType::PC},
                         Case{"touch", Vellmora::ControllerType::Mobile}}) {
        SCOPED_TRACE(c.what);
        app::HeadlessGameOptions o;
        o.start = app::StartAt::Gameplay;
        o.scheme = c.scheme;
        app::HeadlessGame game(o);
        game.runSeconds(2.5); // the wake-up
        ASSERT_EQ(game.text("Text_Money"), "1000");
        const char* bag = testing_support::kNearBag;
        ASSERT_NE(game.find(bag), nullptr);

        ASSERT_TRUE(game.walkTo(bag)) << "the bag is a short walk away";
        ASSERT_TRUE(game.face(bag)) << "the crosshair comes to rest on it";
        ASSERT_TRUE(game.interact(bag));
        game.step(2);
        EXPECT_EQ(game.find(bag), nullptr);
        const std::string paid = std::to_string(1000 + testing_support::kNearBagAmount);
        EXPECT_EQ(game.text("Text_Money"), paid);

        // Restart from the pause menu, as a player would.
        ASSERT_TRUE(game.pressButton("Button_Pause"));
        ASSERT_TRUE(game.pressButton("Button_Restart"));
        game.runSeconds(2.5);
        ASSERT_TRUE(game.inGameplay());
        EXPECT_EQ(game.find(bag), nullptr) << "gone for good";
        EXPECT_EQ(game.text("Text_Money"), paid) << "the money stayed";
        EXPECT_NE(game.find("MoneyBag_3"), nullptr) << "the bag nobody remembers is back";
    }
}

} // namespace
