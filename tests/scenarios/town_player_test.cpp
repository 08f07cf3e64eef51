// The player in the real town: walking along Main Street to the hedge round the town.
// (Collecting a money bag in the town: world_money_bag_test.cpp.)
#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "content/town/town_plan.h"

namespace {

TEST(TownPlayer, WalksTenMetresAlongMainStreetInTheExpectedTimeAndStopsAtTheTownEdge) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(2.5); // the wake-up
    // Onto Main Street, then looking east along it at eye height.
    ASSERT_TRUE(game.walkTo({40, 0, 0}));
    const engine::Vec3 start = game.playerPosition();
    ASSERT_TRUE(game.face(start + engine::Vec3{50, 1.65f, 0}));
    game.step(30); // the view settles

    game.pressKey(engine::KeyCode::W);
    int frames = 0;
    while (game.playerPosition().x < start.x + 10 && frames < 600) {
        game.step(1);
        ++frames;
    }
    const double seconds = frames / 60.0;
    // 4 m/s once the speed has eased in (a tenth of a second or so).
    EXPECT_NEAR(seconds, 2.6, 0.2);
    EXPECT_NEAR(game.playerPosition().z, start.z, 0.05f) << "straight along the street";

    // Keep walking: the hedge round the town stops the player.
    game.runSeconds(8);
    const float stoppedAt = game.playerPosition().x;
    game.runSeconds(1);
    game.releaseKey(engine::KeyCode::W);
    EXPECT_NEAR(game.playerPosition().x, stoppedAt, 0.01f) << "held at the edge";
    EXPECT_LT(stoppedAt, Vellmora::town::kTownHalf);
    EXPECT_GT(stoppedAt, Vellmora::town::kTownHalf - 1.0f);

    // Beyond the hedge there is nowhere to walk to: the walk gives up where it stops.
    EXPECT_FALSE(game.walkTo({Vellmora::town::kTownHalf + 5, 0, 0}));
    EXPECT_LT(game.playerPosition().x, Vellmora::town::kTownHalf);
}

} // namespace
