// The house ad network behaves like a real one: loads take their time, a share goes
// unfilled, a number can be made to fail; notifications never come from inside a call;
// an interstitial can be closed only after its delay, a rewarded ad pays only when
// watched to the end; the banner covers the top of the screen while shown; the
// diagnostic screen shows no key and no unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/engine_fixture.h"
#include "engine/ads/house_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/ui_module.h"

using namespace engine;

namespace {

constexpr const char* kUnit = "0123456789abcdef";

// `events` keeps the order in which notifications arrived. `errors` grows only with the failure
// events, so its indexes do not line up with those of `events`.
struct Heard {
    std::vector<std::string> events;
    std::vector<AdErrorCode> errors;
};

// An engine with scripted input, the house network and listeners that write what they hear into
// `heard`. The listeners hold the address of `heard`, so a Network must stay where it was built
// and not be moved.
struct Network {
    Heard heard; // outlives the engine's listeners
    std::shared_ptr<ScriptedInput> input;
    std::unique_ptr<Engine> eng;
    HouseAdNetwork* net = nullptr;

    explicit Network(HouseAdSettings s = {}) {
        EngineConfig cfg;
        // The test keeps a share of the input, so it can press keys after the configuration has
        // been moved into the engine.
        input = std::make_shared<ScriptedInput>();
        cfg.input = input;
        eng = std::make_unique<Engine>(std::move(cfg));
        ui::installUi(*eng);
        net = &installHouseAds(
            *eng, s, {{"a", "First", "", "Go", {}, {}}, {"b", "Second", "", "Go", {}, {}}});
        eng->scenes().registerScene("Empty", [](Scene&) {});
        // Loads the one scene registered above; the tests look for the ads' own screens in the
        // persistent scene instead.
        eng->scenes().loadImmediately(0);
        Heard* h = &heard;
        // Builds a listener that logs a fixed name. Only the pointer to the name is captured, so
        // it has to be a string literal.
        auto say = [h](const char* what) {
            return [h, what](const std::string&, const AdInfo&) { h->events.push_back(what); };
        };
        auto fail = [h](const char* what) {
            return [h, what](const std::string&, const AdErrorInfo& e) {
                h->events.push_back(what);
                h->errors.push_back(e.code);
            };
        };
        net->OnSdkInitialized.addListener(
            [h](const AdSdkConfiguration&) { h->events.push_back("ready"); });
        net->interstitial.loaded.addListener(say("i.loaded"));
        net->interstitial.loadFailed.addListener(fail("i.failed"));
        net->interstitial.hidden.addListener(say("i.hidden"));
        net->interstitial.displayFailed.addListener(
            [h](const std::string&, const AdErrorInfo& e, const AdInfo&) {
                h->events.push_back("i.displayFailed");
                h->errors.push_back(e.code);
            });
        net->rewarded.loaded.addListener(say("r.loaded"));
        net->rewarded.hidden.addListener(say("r.hidden"));
        net->rewarded.receivedReward.addListener(
            [h](const std::string&, const AdReward&, const AdInfo&) {
                h->events.push_back("r.reward");
            });
        net->banner.loaded.addListener(say("b.loaded"));
        net->banner.clicked.addListener(say("b.clicked"));
    }
    // Steps the engine at 60 frames a second, rounded to the nearest frame: 1.9 s is 114 steps,
    // and 1.0 / 60 is exactly one. Notifications reach `heard` during these steps.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            eng->step();
    }
    // The key is held for one frame, and the release is seen by whatever step comes next. That one
    // step is also enough to deliver what the key caused.
    void tapEscape() {
        input->pressKey(KeyCode::Escape);
        seconds(1.0 / 60);
        input->releaseKey(KeyCode::Escape);
    }
    // Runs six frames past the initialization delay, so loads asked for afterwards are not refused
    // as too early.
    void start() {
        net->initialize();
        seconds(net->settings().initDelay + 0.1);
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const std::string& e : heard.events)
            n += e == what;
        return n;
    }
};

// Walks one unit through each result in turn: refused before initialization, two forced failures,
// a fill, then a request for an ad already held. The counts are running totals, so the early
// refusal is included in every later `i.failed` figure.
TEST(HouseAds, LoadsTakeTheirTimeAndFailAsTheSettingsSay) {
    HouseAdSettings s;
    s.loadDelay = 2;
    s.failLoads = 2;
    Network n(s);
    n.net->loadInterstitial(kUnit);
    n.seconds(0.1);
    EXPECT_EQ(n.heard.errors, std::vector<AdErrorCode>{AdErrorCode::NotInitialized}) << "too early";
    n.start();
    n.net->initialize();
    n.seconds(1.0 / 60);
    EXPECT_EQ(n.count("ready"), 2) << "asked again, it says again that it is ready";
    n.net->loadInterstitial(kUnit);
    EXPECT_EQ(n.count("i.failed"), 1) << "nothing from inside the call";
    // 1.9 s stays just short of the 2 s delay, and the further 0.2 s crosses it.
    n.seconds(1.9);
    EXPECT_EQ(n.count("i.failed"), 1) << "a load takes its time";
    n.seconds(0.2);
    EXPECT_EQ(n.count("i.failed"), 2);
    EXPECT_EQ(n.heard.errors.back(), AdErrorCode::NetworkError);
    n.net->loadInterstitial(kUnit);
    n.seconds(2.1);
    EXPECT_EQ(n.count("i.failed"), 3) << "the second of the two failures";
    n.net->loadInterstitial(kUnit);
    n.seconds(2.1);
    EXPECT_EQ(n.count("i.loaded"), 1) << "then loads are filled";
    EXPECT_TRUE(n.net->isInterstitialReady(kUnit));
    n.net->loadInterstitial(kUnit);
    n.seconds(2.1);
    EXPECT_EQ(n.count("i.loaded"), 1) << "a loaded ad is kept, not loaded again";

    // The settings are changed on the live network and apply to the loads that follow. The result
    // is read from the statistics because no listener is attached to failed rewarded loads.
    n.net->settings().fillRate = 0;
    n.net->loadRewardedAd("not a unit");
    n.net->loadRewardedAd("fedcba9876543210");
    n.seconds(2.1);
    EXPECT_EQ(n.net->stats(HouseAdNetwork::Kind::Rewarded).lastError, AdErrorCode::NoFill);
    EXPECT_FALSE(n.net->isRewardedAdReady("fedcba9876543210"));
}

TEST(HouseAds, AboutTheFillRateOfLoadsIsFilled) {
    HouseAdSettings s;
    s.loadDelay = 0;
    s.fillRate = 0.3f;
    Network n(s);
    n.start();
    for (int i = 0; i < 400; ++i) {
        n.net->loadInterstitial(kUnit);
        n.seconds(1.0 / 60);
        // A filled ad has to be shown and closed before the next round, since a unit that already
        // holds an ad does not load another and the sample would be spoiled.
        if (n.net->isInterstitialReady(kUnit)) {
            n.net->showInterstitial(kUnit);
            n.seconds(s.interstitialCloseDelay + 0.05);
            n.net->closeFullscreen();
        }
    }
    const auto st = n.net->stats(HouseAdNetwork::Kind::Interstitial);
    EXPECT_EQ(st.loads, 400);
    // Of 400 loads about 120 should fill; the tolerance accepts roughly 96 to 144. The cast keeps
    // the division from being done in whole numbers.
    EXPECT_NEAR(static_cast<double>(st.filled) / st.loads, 0.3, 0.06);
}

TEST(HouseAds, AnInterstitialClosesOnlyAfterItsDelayByClickOrEscape) {
    HouseAdSettings s;
    s.loadDelay = 0;
    s.interstitialCloseDelay = 5;
    Network n(s);
    n.start();
    // Nothing has been loaded yet, so this show must fail, and its error arrives with the next
    // steps.
    n.net->showInterstitial(kUnit);
    n.seconds(0.05);
    EXPECT_EQ(n.heard.errors.back(), AdErrorCode::FullscreenAdNotReady);
    n.net->loadInterstitial(kUnit);
    n.seconds(0.05);
    n.net->showInterstitial(kUnit);
    EXPECT_TRUE(n.net->fullscreenShowing());
    GameObject* screen = n.eng->scenes().persistentScene().find("HouseAds/HouseAd_Fullscreen");
    ASSERT_NE(screen, nullptr);
    Transform* closeT = screen->transform().find("HouseAd_Close");
    ASSERT_NE(closeT, nullptr);
    GameObject* close = &closeT->gameObject();
    n.seconds(1);
    EXPECT_FALSE(close->activeSelf()) << "no close control yet";
    n.tapEscape();
    EXPECT_TRUE(n.net->fullscreenShowing()) << "Escape waits for the close control too";
    // With the second and the one-frame tap before it, this brings the ad to just over 5.1 s on
    // screen, past the 5 s delay.
    n.seconds(4.1);
    EXPECT_TRUE(close->activeSelf());
    // Clicks through the button itself, so the control's wiring is tested along with the delay.
    ASSERT_TRUE(ui::click(*close->getComponent<ui::Button>()));
    n.seconds(1.0 / 60);
    EXPECT_FALSE(n.net->fullscreenShowing());
    EXPECT_EQ(n.count("i.hidden"), 1);

    // The keyboard's way out, once it shows.
    n.net->loadInterstitial(kUnit);
    n.seconds(0.05);
    n.net->showInterstitial(kUnit);
    n.seconds(5.1);
    // The frame stepped inside the tap both closes the ad and delivers `i.hidden`, so no further
    // wait is needed.
    n.tapEscape();
    EXPECT_FALSE(n.net->fullscreenShowing());
    EXPECT_EQ(n.count("i.hidden"), 2);
}

// Plays the ad twice, because the reward and the close are separate events: leaving at 9 of 10
// seconds gives only `r.hidden`, while staying 10.1 s gives `r.reward` first and `r.hidden` after
// the close.
TEST(HouseAds, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    HouseAdSettings s;
    s.loadDelay = 0;
    s.rewardedLength = 10;
    Network n(s);
    n.start();
    const std::string unit = "fedcba9876543210";
    // Skipped after 9 s: closed, no reward.
    n.net->loadRewardedAd(unit);
    n.seconds(0.05);
    n.net->showRewardedAd(unit);
    n.seconds(9);
    EXPECT_TRUE(n.net->canClose()) << "a rewarded ad can be skipped";
    n.net->closeFullscreen();
    n.seconds(0.05);
    EXPECT_EQ(n.count("r.reward"), 0);
    EXPECT_EQ(n.count("r.hidden"), 1);
    // Watched to the end: the reward, then, when closed, hidden.
    n.net->loadRewardedAd(unit);
    n.seconds(0.05);
    n.net->showRewardedAd(unit);
    n.seconds(10.1);
    // The reward is given when the length is reached, without waiting for the player to close the
    // ad.
    EXPECT_EQ(n.count("r.reward"), 1);
    EXPECT_EQ(n.count("r.hidden"), 1) << "still on screen until closed";
    n.net->closeFullscreen();
    n.seconds(0.05);
    EXPECT_EQ(n.count("r.hidden"), 2);
    const auto& e = n.heard.events;
    // Guards the index below: with fewer than two events, `size() - 2` would wrap round to a huge
    // number.
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[e.size() - 2], "r.reward") << "the reward comes before the close";
    EXPECT_EQ(e.back(), "r.hidden");
}

TEST(HouseAds, TheBannerCoversTheTopWhileShownAndItsClickIsReported) {
    HouseAdSettings s;
    s.loadDelay = 0.5f;
    Network n(s);
    n.start();
    const std::string unit = "00112233445566ff";
    n.net->createBanner(unit, BannerPosition::TopCenter);
    // Asking to show the banner before its load has finished is allowed: it stays at height 0 and
    // appears by itself once loaded.
    n.net->showBanner(unit);
    EXPECT_EQ(n.net->bannerHeight(), 0) << "nothing to show until loaded";
    n.seconds(0.6);
    EXPECT_EQ(n.count("b.loaded"), 1);
    n.seconds(1.0 / 60); // laid out
    const float h = n.net->bannerHeight();
    // The setting is in units of a screen 1080 high and is scaled to the real one: a setting of 90
    // on a 720-high screen would give 60. One pixel of difference is allowed.
    EXPECT_NEAR(h, s.bannerHeight * n.eng->screenSize().y / 1080, 1.0f);
    GameObject* strip = n.eng->scenes().persistentScene().find("HouseAds/HouseAd_Banner");
    ASSERT_TRUE(strip);
    ASSERT_TRUE(ui::click(*strip->getComponent<ui::Button>()));
    n.seconds(1.0 / 60);
    EXPECT_EQ(n.count("b.clicked"), 1);
    n.net->hideBanner(unit);
    // The height drops to 0 at once, with no step in between.
    EXPECT_EQ(n.net->bannerHeight(), 0);
}

TEST(HouseAds, TheDiagnosticScreenNamesNoKeyAndNoUnit) {
    HouseAdSettings s;
    s.loadDelay = 0;
    Network n(s);
    const std::string key = "do-not-show-this-key";
    // The key is set before initialization, so the screen has a real value it could give away.
    n.net->setSdkKey(key);
    n.start();
    n.net->loadInterstitial(kUnit);
    n.seconds(0.1);
    n.net->showMediationDebugger();
    n.seconds(0.1);
    EXPECT_TRUE(n.net->diagnosticsShowing());
    // Gathers every text in the persistent scene, not just the diagnostic panel's, so a leak
    // elsewhere in the ads' screens is caught as well.
    std::string shown;
    for (ui::Text* t : n.eng->scenes().persistentScene().findObjectsOfType<ui::Text>())
        shown += t->text + "\n";
    // These two matches prove that the screen's text was really collected; without them the
    // absence checks below would also pass on an empty string.
    EXPECT_NE(shown.find("SDK key: set"), std::string::npos);
    EXPECT_NE(shown.find("Interstitial: ready"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(key), std::string::npos);
    EXPECT_EQ(shown.find(kUnit), std::string::npos);
    n.input->pressKey(KeyCode::Escape);
    n.seconds(1.0 / 60);
    EXPECT_FALSE(n.net->diagnosticsShowing());
}

} // namespace
