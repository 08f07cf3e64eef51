// Pictures of the map, the rain, the objective arrow and the advertisements for people
// to look at (the build folder's extras_*.png). Not run by default: software GL is slow under the
// sanitizers. Run with --gtest_also_run_disabled_tests --gtest_filter='ExtrasLook.*'; the phone's
// pictures (the OnTouch tests) end in _touch.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "engine/ads/house_ads.h"
#include "engine/input/key_code.h"
#include "engine/render/particle_system.h"
#include "game/ads/ad_manager.h"
#include "game/environment/weather.h"

namespace {

std::string shotPath(const char* name, Vellmora::ControllerType scheme) {
    const bool touch = scheme == Vellmora::ControllerType::Mobile;
    return std::string(VELLMORA_BINARY_DIR) + "/" + name + (touch ? "_touch" : "") + ".png";
}

/// Opens the pause menu, or closes an ad or a panel: Escape with keys and mouse, the
/// given button on a phone.
void backOrButton(app::HeadlessGame& game, Vellmora::ControllerType scheme, const char* button) {
    if (scheme == Vellmora::ControllerType::PC)
        game.tapKey(engine::KeyCode::Escape);
    else
        game.pressButton(button);
}

void lookAtMapRainAndPointer(Vellmora::ControllerType scheme) {
    app::HeadlessGameOptions o;
    o.adFillRate.reset(); // the house network as it ships
    o.start = app::StartAt::Gameplay;
    o.render = true;
    o.scheme = scheme;
    app::HeadlessGame game(o);
    game.runSeconds(3);
    ASSERT_TRUE(game.screenshot(shotPath("extras_pointer", scheme))) << "no offscreen GL here";
    auto* weather = game.get<Vellmora::WeatherManager>();
    ASSERT_TRUE(weather);
    weather->rainParticleSystem->play();
    game.runSeconds(1.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_rain", scheme)));
    // Turn away, towards the houses across the square, through the player's input.
    game.face(game.playerPosition() + engine::Vec3{-10, 1.2f, -4});
    game.step(10);
    EXPECT_TRUE(game.screenshot(shotPath("extras_rain_turned", scheme)));
    if (scheme == Vellmora::ControllerType::PC)
        game.tapKey(engine::KeyCode::M);
    else
        game.pressButton("Button_Map");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_map", scheme)));
    for (int i = 0; i < 4; ++i)
        game.pressButton("Button_ZoomIn");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_map_zoomed", scheme)));
    for (int i = 0; i < 9; ++i)
        game.pressButton("Button_ZoomOut");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_map_far", scheme)));
}

void lookAtAdvertisements(Vellmora::ControllerType scheme) {
    app::HeadlessGameOptions o;
    o.adFillRate.reset(); // the house network as it ships
    o.render = true;
    o.scheme = scheme;
    o.adConsent.reset();
    app::HeadlessGame game(o);
    game.step(3);
    ASSERT_TRUE(game.screenshot(shotPath("extras_ads_question", scheme))) << "no offscreen GL here";
    game.pressButton("Button_AdConsentYes");
    game.runSeconds(2.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_menu_banner", scheme)));
    game.pressButton("ButtonSettings");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_settings", scheme)));
    game.pressButton("Button_Close_Settings");
    game.pressButton("ButtonPlay");
    game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600);
    game.pressButton("ButtonStart");
    game.runUntil([&] { return game.inGameplay(); }, 60);
    game.runSeconds(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_hud_banner", scheme)));
    backOrButton(game, scheme, "Button_Pause");
    game.step(2);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_pause_offer", scheme)));
    game.pressButton("Button_RewardedAd");
    game.runSeconds(4);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_rewarded", scheme)));
    game.runSeconds(11.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_rewarded_done", scheme)));
    backOrButton(game, scheme, "HouseAd_Close");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_reward_notice", scheme)));
    backOrButton(game, scheme, "Button_Continue");
    KelvaraGames::Managers::AdManager::Instance()->idleDuration = 1;
    game.runSeconds(1.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_announce", scheme)));
    game.runSeconds(2.5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_interstitial", scheme)));
    game.runSeconds(5);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_interstitial_close", scheme)));
    backOrButton(game, scheme, "HouseAd_Close");
    KelvaraGames::Managers::AdManager::Instance()->idleDuration = 300;
    KelvaraGames::Managers::AdManager::Instance()->ShowDebugger();
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("extras_ads_diagnostics", scheme)));
}

// One test a scheme, so that either can be run alone: each takes minutes in software GL.
TEST(ExtrasLook, DISABLED_MapRainAndPointer) {
    lookAtMapRainAndPointer(Vellmora::ControllerType::PC);
}
TEST(ExtrasLook, DISABLED_MapRainAndPointerOnTouch) {
    lookAtMapRainAndPointer(Vellmora::ControllerType::Mobile);
}
TEST(ExtrasLook, DISABLED_Advertisements) {
    lookAtAdvertisements(Vellmora::ControllerType::PC);
}
TEST(ExtrasLook, DISABLED_AdvertisementsOnTouch) {
    lookAtAdvertisements(Vellmora::ControllerType::Mobile);
}

} // namespace
