// Advertisements as a player meets them, through the player's input only: the question
// about personalised ads on the very first start (and never again), the banner at the
// top with the HUD below it, a rewarded ad from the pause menu that pays only when
// watched to the end, and an idle interstitial that holds play until it is closed. On
// both control schemes where the controls differ.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless_game.h"
#include "engine/ads/house_ads.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/core/play_suspension.h"

using KelvaraGames::Managers::AdManager;

namespace {

const char* schemeName(Vellmora::ControllerType s) {
    return s == Vellmora::ControllerType::PC ? "desktop" : "touch";
}

bool shown(app::HeadlessGame& game, const char* name) {
    return game.find(name) != nullptr;
}

/// The pause menu's offer can be pressed.
bool offerReady(app::HeadlessGame& game) {
    engine::GameObject* g = game.find("Button_RewardedAd");
    auto* b = g ? g->getComponent<engine::ui::Button>() : nullptr;
    return b && b->interactable();
}

TEST(Ads, TheFirstStartAsksOnceInPlainWordsAndTheAnswerHoldsForEveryLaterStart) {
    for (const auto scheme : {Vellmora::ControllerType::PC, Vellmora::ControllerType::Mobile}) {
        SCOPED_TRACE(schemeName(scheme));
        auto store = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
        {
            app::HeadlessGameOptions o;
            o.adFillRate.reset(); // the house network as it ships
            o.store = store;
            o.scheme = scheme;
            o.adConsent.reset(); // the very first start
            app::HeadlessGame game(o);
            game.step(3);
            ASSERT_TRUE(shown(game, "Panel_AdConsent"));
            const std::string words = game.text("Text_AdConsent");
            EXPECT_NE(words.find("May the ads be chosen using information about how you use this "
                                 "device?"),
                      std::string::npos);
            EXPECT_NE(words.find("change this at any time in Settings"), std::string::npos);
            game.runSeconds(3);
            EXPECT_FALSE(shown(game, "HouseAd_Banner")) << "no ad before the answer";
            EXPECT_FALSE(store->hasKey("AdConsent"));

            if (scheme == Vellmora::ControllerType::PC)
                game.tapKey(engine::KeyCode::Escape); // Escape says no
            else
                ASSERT_TRUE(game.pressButton("Button_AdConsentNo"));
            EXPECT_FALSE(shown(game, "Panel_AdConsent"));
            EXPECT_EQ(store->getInt("AdConsent", -1), 0);
            game.runSeconds(2.5);
            EXPECT_TRUE(shown(game, "HouseAd_Banner")) << "the banner once the SDK is ready";
            auto* net = game.engine().service<engine::HouseAdNetwork>();
            ASSERT_TRUE(net);
            EXPECT_FALSE(net->hasUserConsent()) << "the player's own answer reached the SDK";

            // Into the town: the same manager, no second question, the HUD below the banner.
            AdManager* ads = AdManager::Instance();
            ASSERT_TRUE(game.pressButton("ButtonPlay"));
            ASSERT_TRUE(game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600));
            ASSERT_TRUE(game.pressButton("ButtonStart"));
            ASSERT_TRUE(game.runUntil([&] { return game.inGameplay(); }, 60));
            game.runSeconds(1);
            EXPECT_EQ(AdManager::Instance(), ads);
            EXPECT_FALSE(shown(game, "Panel_AdConsent"));
            EXPECT_EQ(store->getInt("AdConsent", -1), 0) << "a new game keeps the answer";
            auto* gameUI = game.find("Panel_GameUI")->getComponent<engine::ui::RectTransform>();
            EXPECT_NEAR(-gameUI->offsetMax().y, 90, 0.5f) << "the HUD starts below the banner";
        }
        {
            app::HeadlessGameOptions o;
            o.adFillRate.reset(); // the house network as it ships
            o.store = store;
            o.scheme = scheme;
            o.adConsent.reset();
            app::HeadlessGame again(o);
            again.step(3);
            EXPECT_FALSE(shown(again, "Panel_AdConsent")) << "asked once only";
        }
    }
}

TEST(Ads, ARewardedAdFromThePauseMenuPaysOnlyWhenWatchedToTheEnd) {
    for (const auto scheme : {Vellmora::ControllerType::PC, Vellmora::ControllerType::Mobile}) {
        SCOPED_TRACE(schemeName(scheme));
        app::HeadlessGameOptions o;
        o.adFillRate.reset(); // the house network as it ships
        o.start = app::StartAt::Gameplay;
        o.scheme = scheme;
        app::HeadlessGame game(o);
        game.runSeconds(3); // the SDK starts and an ad is loaded
        const bool pc = scheme == Vellmora::ControllerType::PC;
        auto pause = [&] {
            if (pc)
                game.tapKey(engine::KeyCode::Escape);
            else
                ASSERT_TRUE(game.pressButton("Button_Pause"));
            game.step(2);
            ASSERT_TRUE(shown(game, "Panel_Pause"));
        };
        auto closeAd = [&] {
            if (pc)
                game.tapKey(engine::KeyCode::Escape);
            else
                ASSERT_TRUE(game.pressButton("HouseAd_Close"));
            game.step(2);
        };
        pause();
        ASSERT_TRUE(offerReady(game));
        EXPECT_EQ(game.text("Button_RewardedAd"), "Watch an ad: +$50");

        // Skipped after five seconds: no money, and the game says why.
        ASSERT_TRUE(game.pressButton("Button_RewardedAd"));
        game.step(1);
        ASSERT_TRUE(shown(game, "HouseAd_Fullscreen"));
        game.runSeconds(5);
        closeAd();
        EXPECT_FALSE(shown(game, "HouseAd_Fullscreen"));
        EXPECT_TRUE(shown(game, "Panel_Pause")) << "back to the pause menu, not out of it";
        EXPECT_EQ(game.store().getInt("Money", 1000), 1000);
        EXPECT_EQ(game.text("Text_RewardResult"), "Watch the ad to the end to get the reward");
        EXPECT_FALSE(offerReady(game)) << "until the next ad is in";
        EXPECT_FALSE(game.pressButton("Button_RewardedAd"));
        EXPECT_EQ(game.text("Button_RewardedAd"), "No ad to watch just now");

        // Watched to the end: the reward.
        ASSERT_TRUE(game.runUntil([&] { return offerReady(game); }, 60 * 3))
            << "the next ad is loaded";
        ASSERT_TRUE(game.pressButton("Button_RewardedAd"));
        game.runSeconds(15.2);
        EXPECT_EQ(game.store().getInt("Money", 1000), 1050);
        closeAd();
        EXPECT_FALSE(shown(game, "HouseAd_Fullscreen"));
        EXPECT_EQ(game.text("Text_RewardResult"), "Thanks for watching! +$50");
        if (pc)
            game.tapKey(engine::KeyCode::Escape);
        else
            ASSERT_TRUE(game.pressButton("Button_Continue"));
        game.step(2);
        EXPECT_FALSE(shown(game, "Panel_Pause"));
        EXPECT_EQ(game.text("Text_Money"), "1050");
    }
}

TEST(Ads, AnIdleInterstitialIsAnnouncedThenHoldsPlayUntilItMayBeClosed) {
    app::HeadlessGameOptions o;
    o.adFillRate.reset(); // the house network as it ships
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(3);
    ASSERT_TRUE(AdManager::Instance());
    // Five minutes of play, shortened.
    AdManager::Instance()->idleDuration = 10;
    ASSERT_TRUE(game.runUntil([&] { return shown(game, "AdsCanvas"); }, 60 * 10));
    EXPECT_EQ(game.text("AdsCanvas"), "An ad starts in a moment");
    ASSERT_TRUE(game.runUntil([&] { return shown(game, "HouseAd_Fullscreen"); }, 60 * 3));
    EXPECT_FALSE(shown(game, "AdsCanvas"));
    auto* play = Vellmora::PlaySuspension::Instance.get();
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->IsSuspendedFor(Vellmora::SuspendReason::Advert));
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined) << "free to click";

    game.tapKey(engine::KeyCode::Escape);
    EXPECT_TRUE(shown(game, "HouseAd_Fullscreen")) << "not before its close control shows";
    EXPECT_FALSE(shown(game, "Panel_Pause")) << "Escape is the ad's, not the game's";
    game.runSeconds(5);
    ASSERT_TRUE(shown(game, "HouseAd_Close"));
    game.tapKey(engine::KeyCode::Escape);
    EXPECT_FALSE(shown(game, "HouseAd_Fullscreen"));
    EXPECT_FALSE(shown(game, "Panel_Pause"));
    EXPECT_FALSE(play->IsSuspended());
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked) << "back to walking";
}

TEST(Ads, FailedLoadsAreRetriedUntilAnAdComes) {
    app::HeadlessGameOptions o;
    o.adFillRate.reset(); // the house network as it ships
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    auto* net = game.engine().service<engine::HouseAdNetwork>();
    ASSERT_TRUE(net);
    // The first loads (interstitial, rewarded, banner) fail; each is tried again.
    net->settings().failLoads = 3;
    net->settings().loadDelay = 0.5f;
    const std::string unit = [&] {
        game.step(1);
        return AdManager::Instance()->InterstitialAdUnitId;
    }();
    ASSERT_TRUE(game.runUntil(
        [&] { return net->stats(engine::HouseAdNetwork::Kind::Interstitial).failed == 1; },
        60 * 3));
    const double failedAt = game.engine().clock().time();
    ASSERT_TRUE(game.runUntil([&] { return net->isInterstitialReady(unit); }, 60 * 10));
    // Tried again 2 s after the failure, and filled half a second later.
    EXPECT_NEAR(game.engine().clock().time() - failedAt, 2.5, 0.05);
    const auto st = net->stats(engine::HouseAdNetwork::Kind::Interstitial);
    EXPECT_EQ(st.loads, 2);
    EXPECT_EQ(AdManager::Instance()->_interstitialRetryAttempt, 0);
    EXPECT_TRUE(game.runUntil([&] { return AdManager::Instance()->isReadyRewarded(); }, 60 * 3));
}

} // namespace
