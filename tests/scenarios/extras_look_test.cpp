// Pictures of the map, the rain, the objective arrow and the advertisements for people
// to look at (the build folder's extras_*.png). Not run by default: software GL is slow under the
// sanitizers. Run with --gtest_also_run_disabled_tests --gtest_filter='ExtrasLook.*'.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "engine/ads/house_ads.h"
#include "engine/input/key_code.h"
#include "engine/render/particle_system.h"
#include "game/ads/ad_manager.h"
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

TEST(ExtrasLook, DISABLED_Advertisements) {
    app::HeadlessGameOptions o;
    o.render = true;
    o.adConsent.reset();
    app::HeadlessGame game(o);
    game.step(3);
    ASSERT_TRUE(game.screenshot(shotPath("extras_ads_question.png"))) << "no offscreen GL here";
    game.pressButton("Button_AdConsentYes");
    game.runSeconds(2.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_menu_banner.png")));
    game.pressButton("ButtonSettings");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_settings.png")));
    game.pressButton("Button_Close_Settings");
    game.pressButton("ButtonPlay");
    game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600);
    game.pressButton("ButtonStart");
    game.runUntil([&] { return game.inGameplay(); }, 60);
    game.runSeconds(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_hud_banner.png")));
    game.tapKey(engine::KeyCode::Escape);
    game.step(2);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_pause_offer.png")));
    game.pressButton("Button_RewardedAd");
    game.runSeconds(4);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_rewarded.png")));
    game.runSeconds(11.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_rewarded_done.png")));
    game.tapKey(engine::KeyCode::Escape);
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_reward_notice.png")));
    game.tapKey(engine::KeyCode::Escape);
    KelvaraGames::Managers::AdManager::Instance()->idleDuration = 1;
    game.runSeconds(1.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_announce.png")));
    game.runSeconds(2.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_interstitial.png")));
    game.runSeconds(5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_interstitial_close.png")));
    game.tapKey(engine::KeyCode::Escape);
    KelvaraGames::Managers::AdManager::Instance()->idleDuration = 300;
    KelvaraGames::Managers::AdManager::Instance()->ShowDebugger();
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_diagnostics.png")));
}

} // namespace
