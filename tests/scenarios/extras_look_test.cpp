// Pictures of the map, the rain and the objective arrow for people to look at (the build
// folder's extras_*.png). Not run by default: software GL is slow under the sanitizers.
// Run with --gtest_also_run_disabled_tests --gtest_filter='ExtrasLook.*'.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "engine/input/key_code.h"
#include "engine/render/particle_system.h"
#include "game/environment/weather.h"

namespace {

std::string shotPath(const char* name) {
    return std::string(VELLMORA_BINARY_DIR) + "/" + name;
}

app::HeadlessGameOptions rendered() {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    o.render = true;
    return o;
}

TEST(ExtrasLook, DISABLED_MapRainAndPointer) {
    app::HeadlessGame game(rendered());
    game.runSeconds(3);
    ASSERT_TRUE(game.screenshot(shotPath("extras_pointer.png"))) << "no offscreen GL here";
    auto* weather = game.get<Vellmora::WeatherManager>();
    ASSERT_TRUE(weather);
    weather->rainParticleSystem->play();
    game.runSeconds(1.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_rain.png")));
    for (int i = 0; i < 30; ++i) {
        game.moveMouse({-12, 0});
        game.step();
    }
    game.step(10);
    EXPECT_TRUE(game.screenshot(shotPath("extras_rain_turned.png")));
    game.tapKey(engine::KeyCode::M);
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_map.png")));
    game.pressButton("Button_ZoomIn");
    game.pressButton("Button_ZoomIn");
    game.pressButton("Button_ZoomIn");
    game.pressButton("Button_ZoomIn");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_map_zoomed.png")));
    for (int i = 0; i < 9; ++i)
        game.pressButton("Button_ZoomOut");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_map_far.png")));
}

} // namespace
