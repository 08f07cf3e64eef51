// The town map as a player uses it: M (or the map button on a phone) opens it over the
// town, the zoom buttons step it in and out within their limits, it turns as the player
// turns, and the store, the seller, the deliveries and home are labelled on it. The
// arrow shows the way to the shop for rent while it is for rent.
#include <gtest/gtest.h>

#include <cmath>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/map_and_pointer.h"

namespace {

float mapSize(app::HeadlessGame& game) {
    engine::GameObject* cam = game.find("MapPanelCamera");
    return cam ? cam->getComponent<engine::Camera>()->orthographicSize : -1;
}

TEST(TownMap, OpensZoomsInStepsTurnsWithThePlayerAndLabelsThePlaces) {
    for (const auto scheme : {Vellmora::ControllerType::PC, Vellmora::ControllerType::Mobile}) {
        SCOPED_TRACE(scheme == Vellmora::ControllerType::PC ? "desktop" : "touch");
        app::HeadlessGameOptions o;
        o.start = app::StartAt::Gameplay;
        o.scheme = scheme;
        app::HeadlessGame game(o);
        game.runSeconds(3);
        auto* pointer = Vellmora::TargetPointer::Instance.get();
        ASSERT_TRUE(pointer);
        ASSERT_TRUE(pointer->PointedTarget) << "the shop for rent is pointed at";

        if (scheme == Vellmora::ControllerType::PC) {
            game.tapKey(engine::KeyCode::M);
        } else {
            ASSERT_TRUE(game.pressButton("Button_Map"));
            game.step(2);
        }
        ASSERT_TRUE(game.find("MapPanel"));
        EXPECT_FALSE(pointer->PointedTarget) << "no arrow over the map";
        for (const char* label : {"MapLabel_Store", "MapLabel_Seller", "MapLabel_Delivery",
                                  "MapLabel_Home", "MapNorth", "You"})
            EXPECT_TRUE(game.find(label)) << label;
        EXPECT_EQ(game.text("MapLabel_Delivery"), "Deliveries");

        EXPECT_FLOAT_EQ(mapSize(game), 50);
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(game.pressButton("Button_ZoomIn"));
        EXPECT_FLOAT_EQ(mapSize(game), 30) << "closest";
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(game.pressButton("Button_ZoomOut"));
        EXPECT_FLOAT_EQ(mapSize(game), 70) << "farthest";

        // The map turns with the player: ahead is always up.
        ASSERT_TRUE(game.pressButton("Button_CloseMap"));
        game.step(2);
        if (scheme == Vellmora::ControllerType::PC) {
            for (int i = 0; i < 20; ++i) {
                game.moveMouse({25, 0});
                game.step();
            }
            game.tapKey(engine::KeyCode::M);
        } else {
            ASSERT_TRUE(game.pressButton("Button_Map"));
            game.step(2);
        }
        game.step(2);
        const engine::GameObject* player = game.find("Player");
        ASSERT_TRUE(player);
        const engine::Vec3 ahead = player->transform().forward();
        const engine::Vec3 up = game.find("MapPanelCamera")->transform().up();
        const float aheadLen = std::hypot(ahead.x, ahead.z);
        EXPECT_NEAR(up.x, ahead.x / aheadLen, 1e-3f);
        EXPECT_NEAR(up.z, ahead.z / aheadLen, 1e-3f);
        EXPECT_NEAR(game.find("MapPanelCamera")->transform().position().x,
                    player->transform().position().x, 1e-3f);
    }
}

} // namespace
