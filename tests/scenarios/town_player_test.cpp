// The player in the real town: walking along a street and collecting a money bag.
#include <gtest/gtest.h>

#include <cmath>

#include "app/headless_game.h"
#include "content/town/town_plan.h"
#include "engine/core/game_object.h"
#include "game/player/camera_script.h"
#include "game/player/hero_player_script.h"
#include "game/world/item_script.h"

using namespace Vellmora;

namespace {

/// A new game in the town, past its start-up sequence.
struct TownGame {
    explicit TownGame(std::shared_ptr<engine::PreferenceStore> store = nullptr) {
        app::HeadlessGameOptions o;
        o.store = std::move(store);
        o.start = app::StartAt::Gameplay;
        game = std::make_unique<app::HeadlessGame>(o);
        game->runSeconds(2.5);
    }
    engine::Transform& body() { return HeroPlayerScript::Instance->transform(); }
    /// Stands the player at `p` looking along the yaw (degrees) and the pitch.
    void standAt(engine::Vec3 p, float yaw, float pitch = 0) {
        body().setPosition(p);
        CameraScript::Instance->h = yaw;
        CameraScript::Instance->v = pitch;
        game->runSeconds(1.0); // the view settles
    }
    std::unique_ptr<app::HeadlessGame> game;
};

TEST(TownPlayer, WalksTenMetresAlongMainStreetInTheExpectedTimeAndStopsAtTheTownEdge) {
    TownGame g;
    ASSERT_TRUE(HeroPlayerScript::Instance && CameraScript::Instance);
    g.standAt({40, 0.1f, 0}, 90); // on Main Street, facing east
    const float startX = g.body().position().x;
    g.game->pressKey(engine::KeyCode::W);
    int frames = 0;
    while (g.body().position().x < startX + 10 && frames < 600) {
        g.game->step(1);
        ++frames;
    }
    const double seconds = frames / 60.0;
    // 4 m/s once the speed has eased in (a tenth of a second or so).
    EXPECT_NEAR(seconds, 2.6, 0.2);
    EXPECT_NEAR(g.body().position().z, 0.0f, 0.05f) << "straight along the street";

    // Keep walking: the hedge round the town stops the player.
    g.game->runSeconds(8);
    const float stoppedAt = g.body().position().x;
    g.game->runSeconds(1);
    g.game->releaseKey(engine::KeyCode::W);
    EXPECT_NEAR(g.body().position().x, stoppedAt, 0.01f) << "held at the edge";
    EXPECT_LT(stoppedAt, town::kTownHalf);
    EXPECT_GT(stoppedAt, town::kTownHalf - 1.0f);
}

TEST(TownPlayer, CollectsAMoneyBagThatStaysCollectedAfterARestartWhileTheMoneyStays) {
    auto save = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    TownGame g(save);
    engine::GameObject* bag = g.game->find("MoneyBag_0");
    ASSERT_NE(bag, nullptr);
    const engine::Vec3 at = bag->transform().position();
    // Four metres east of the bag on the pavement, looking west and down at it.
    g.standAt({at.x + 4, 0.2f, at.z}, 270, 45);
    EXPECT_EQ(g.game->text("Text_Money"), "1000");

    g.game->pressKey(engine::KeyCode::W);
    ASSERT_TRUE(g.game->runUntil(
        [&] {
            ItemScript* t = HeroPlayerScript::Instance->InteractableObject.get();
            return t && &t->gameObject() == bag;
        },
        600))
        << "walking up to the bag brings it under the crosshair";
    g.game->releaseKey(engine::KeyCode::W);
    g.game->tapKey(engine::KeyCode::E);
    g.game->step(2);
    EXPECT_EQ(g.game->find("MoneyBag_0"), nullptr);
    EXPECT_EQ(g.game->text("Text_Money"), "1250");

    // Restart from the pause menu, as a player would.
    g.game->tapKey(engine::KeyCode::Escape);
    ASSERT_TRUE(g.game->pressButton("Button_Restart"));
    g.game->runSeconds(2.5);
    ASSERT_TRUE(g.game->inGameplay());
    EXPECT_EQ(g.game->find("MoneyBag_0"), nullptr) << "gone for good";
    EXPECT_EQ(g.game->text("Text_Money"), "1250") << "the money stayed";
    EXPECT_NE(g.game->find("MoneyBag_3"), nullptr) << "the bag nobody remembers is back";
}

} // namespace
