// The advertising manager against an SDK that does only what the test says: the retry
// back-off and its reset, the idle interstitial and its paused timer, one manager only,
// the reward events, the question about personalised ads, and play held while an ad
// covers the screen. Its key and unit identifiers never reach the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/fake_ad_sdk.h"
#include "../support/log_capture.h"
#include "content/ui/settings_panel.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_module.h"
#include "game/ads/ad_consent.h"
#include "game/ads/ad_manager.h"
#include "game/core/play_suspension.h"
#include "game/core/saved_keys.h"

using namespace KelvaraGames::Managers;
using testing_support::FakeAdSdk;

namespace {

// These four strings differ from one another and are searched for one by one in the log test at
// the end.
constexpr const char* kKey = "sdk-key-not-for-anyone";
constexpr const char* kInterstitial = "0123456789abcdef";
constexpr const char* kRewarded = "fedcba9876543210";
constexpr const char* kBanner = "00112233445566ff";

struct AdWorldOptions {
    /// The stored answer; -1: none stored.
    int consent = 1;
    bool withPrompt = false;
    bool withSuspension = false;
    bool keepAcrossLoads = false;
};

/// An engine with the fake SDK and the widget module, and a scene with a manager.
struct AdWorld {
    // Owns the engine and with it the scene; the raw pointers below reach into it and own nothing,
    // so they hold only as long as the objects they name.
    std::unique_ptr<engine::Engine> eng;
    FakeAdSdk* sdk = nullptr;
    AdManager* ads = nullptr;
    AdConsentPrompt* prompt = nullptr;
    engine::GameObject* notice = nullptr;

    // Widgets, SDK and stored answer are in place before the scene is loaded, because the manager
    // looks for them when it starts. The constructor ends after one step: the SDK has been asked
    // to start but does not report ready until the test says so.
    explicit AdWorld(AdWorldOptions o = {}) {
        engine::EngineConfig cfg;
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        engine::ui::installUi(*eng);
        sdk = &testing_support::installFakeAdSdk(*eng);
        // A negative value leaves the key out altogether, which is how a first start looks.
        if (o.consent >= 0) eng->prefs().setInt(Vellmora::Keys::AdConsent, o.consent);
        // The options are captured by value because the engine keeps this builder after the
        // constructor has returned. It also keeps this pointer, so an AdWorld has to stay where it
        // was made.
        eng->scenes().registerScene("Ads", [this, o](engine::Scene& s) {
            if (o.withSuspension) s.createObject("Play").addComponent<Vellmora::PlaySuspension>();
            engine::GameObject& go = s.createObject("AdManager");
            ads = &go.addComponent<AdManager>();
            // The fields are filled in after the component has been added, so the manager may read
            // them when it starts but not while it is being added.
            ads->dontDestroyOnLoad = o.keepAcrossLoads;
            ads->AdSdkKey = kKey;
            ads->AndroidInterstitialAdUnitId = kInterstitial;
            ads->AndroidRewardedAdUnitId = kRewarded;
            ads->AndroidBannerAdUnitId = kBanner;
            notice = &s.createObject("AdsCanvas");
            // Hidden at first, so finding it active later means the manager showed it.
            notice->setActive(false);
            ads->AdsCanvas = *notice;
            if (o.withPrompt) {
                prompt = &go.addComponent<AdConsentPrompt>();
                engine::GameObject& panel = s.createObject("Panel_AdConsent");
                panel.setActive(false);
                prompt->Panel = panel;
                ads->ConsentPrompt = *prompt;
            }
        });
        // Index 0 is the scene registered just above; the step after it gives the new components
        // their first frame.
        eng->scenes().loadImmediately(0);
        eng->step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng->step();
    }
    double now() const { return eng->clock().time(); }
    /// Steps until the SDK has been asked `what` `count` times in all.
    bool stepUntilCalls(const std::string& what, std::size_t count, int maxFrames) {
        // The count is checked before each step, so a call already made costs no frame, and once
        // more after the loop for a call made in the last step.
        for (int i = 0; i < maxFrames; ++i) {
            if (sdk->times(what).size() >= count) return true;
            eng->step();
        }
        return sdk->times(what).size() >= count;
    }
};

TEST(AdManager, StartsTheSdkWithTheStoredAnswerAndSetsUpEveryUnitWhenReady) {
    AdWorld w;
    // The key, the player's own answer, then the start.
    const int key = w.sdk->indexOf("setSdkKey");
    const int consent = w.sdk->indexOf("setHasUserConsent(true)");
    const int init = w.sdk->indexOf("initialize");
    // indexOf gives -1 for a call that was never made, and -1 would pass the order checks below,
    // so presence is asserted first.
    ASSERT_GE(key, 0);
    ASSERT_GE(consent, 0);
    ASSERT_GE(init, 0);
    EXPECT_LT(key, init);
    EXPECT_LT(consent, init) << "the answer is given before the SDK starts";
    // The unit fields without a platform in their name are filled from the Android ones at start.
    EXPECT_EQ(w.ads->InterstitialAdUnitId, kInterstitial);
    EXPECT_EQ(w.ads->BannerdUnitId, kBanner);

    int loaded = 0;
    struct Probe : engine::Component {
        int* n = nullptr;
        void OnLoaded() { ++*n; }
    };
    Probe& probe = w.eng->scenes().activeScene()->createObject("Probe").addComponent<Probe>();
    probe.n = &loaded;
    AdManager::OnSdkLoaded.addListener(probe, &Probe::OnLoaded);
    // Takes effect within the call: the loads and the banner are checked below without another
    // frame.
    w.sdk->ready();
    // The event is static and outlives this engine, so a listener left on it would point at a
    // destroyed component when a later test raises it.
    AdManager::OnSdkLoaded.removeListener(probe);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(w.sdk->times("loadInterstitial").size(), 1u);
    EXPECT_EQ(w.sdk->times("loadRewardedAd").size(), 2u) << "asked twice, as both set-ups do";
    EXPECT_GE(w.sdk->indexOf("createBanner"), 0);
    EXPECT_LT(w.sdk->indexOf("createBanner"), w.sdk->indexOf("showBanner"));
    EXPECT_TRUE(w.ads->isBannerShowing);
}

TEST(AdManager, RetriesAFailedLoadAfterTwoFourEightUpToSixtyFourSecondsAndAgainFromTwo) {
    AdWorld w;
    w.sdk->ready();
    const std::string unit = kInterstitial;
    const engine::AdErrorInfo noFill{engine::AdErrorCode::NoFill, "none"};
    // Reports a failure, steps until one more load has been asked for and returns the time between
    // the two. The limit of 60 * 70 frames is 70 seconds at 60 frames a second, just beyond the
    // longest wait of 64.
    auto failAndMeasure = [&](engine::AdSdk::FailEvent& failed, const std::string& load) {
        const std::size_t before = w.sdk->times(load).size();
        const double at = w.now();
        failed.invoke(unit, noFill);
        EXPECT_TRUE(w.stepUntilCalls(load, before + 1, 60 * 70));
        return w.sdk->times(load).back() - at;
    };
    std::vector<double> waits;
    for (int i = 0; i < 8; ++i)
        waits.push_back(failAndMeasure(w.sdk->interstitial.loadFailed, "loadInterstitial"));
    // The wait doubles with each failure up to two to the sixth power, so the sixth failure
    // reaches 64 and the seventh and eighth stay there.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(waits[i], expected[i], 1.5 / 60) << "failure " << i + 1;
    // The counter goes on past the sixth failure; it is the wait that is capped, not the count.
    EXPECT_EQ(w.ads->_interstitialRetryAttempt, 8);

    // Each unit counts its own failures.
    EXPECT_NEAR(failAndMeasure(w.sdk->rewarded.loadFailed, "loadRewardedAd"), 2, 1.5 / 60);

    // A load that succeeds starts the count again.
    w.sdk->interstitial.loaded.invoke(unit, {});
    EXPECT_EQ(w.ads->_interstitialRetryAttempt, 0);
    // Eight failures came before the successful load, so a wait of 2 here can only come from the
    // reset.
    EXPECT_NEAR(failAndMeasure(w.sdk->interstitial.loadFailed, "loadInterstitial"), 2, 1.5 / 60);
}

TEST(AdManager, APausedTimerNeverStartsTheIdleAdButStillWritesItsLineEveryFrame) {
    testsupport::LogCapture log;
    // The log level is shared by the whole program; it is kept here and put back at the end so
    // that later tests log as before.
    const engine::log::Level before = engine::log::level();
    engine::log::setLevel(engine::log::Level::Debug);
    AdWorld w;
    w.sdk->ready();
    w.ads->idleDuration = 1;
    w.ads->PauseTimer();
    const auto lines = [&](const std::string& prefix) {
        return std::count_if(
            log.lines().begin(), log.lines().end(),
            [&](const testsupport::LogLine& l) { return l.text.starts_with(prefix); });
    };
    // Lines written while the world was being set up, before the pause, are left out of the count.
    const std::size_t from = log.lines().size();
    // Three seconds with an idle limit of one, so a timer that was still running would have
    // brought up the notice.
    w.frames(180);
    EXPECT_FALSE(w.ads->isIdleRoutineRunning);
    EXPECT_FALSE(w.notice->activeSelf());
    std::vector<std::string> timerLines;
    for (std::size_t i = from; i < log.lines().size(); ++i)
        if (log.lines()[i].text.starts_with("Idle Timer: "))
            timerLines.push_back(log.lines()[i].text);
    EXPECT_EQ(timerLines.size(), 180u) << "one line a frame, paused or not";
    // Each line carries the timer's value, so identical lines mean it did not move. An empty list
    // would pass this too, which is why the count is checked first.
    EXPECT_TRUE(std::all_of(timerLines.begin(), timerLines.end(), [&](const std::string& l) {
        return l == timerLines.front();
    })) << "the timer stood still";

    // Running again: after a second the notice shows, two seconds later the ad is tried.
    w.ads->PlayTimer();
    // One second of idling at 60 frames a second, and one frame to spare.
    w.frames(61);
    EXPECT_TRUE(w.ads->isIdleRoutineRunning);
    EXPECT_TRUE(w.notice->activeSelf());
    // Two seconds for the notice, again with a frame to spare. No ad is ready, so the routine ends
    // and the notice goes away without anything being shown.
    w.frames(121);
    EXPECT_FALSE(w.ads->isIdleRoutineRunning);
    EXPECT_FALSE(w.notice->activeSelf());
    EXPECT_EQ(lines("Interstitial reklam hazır değil."), 1) << "none was ready";
    EXPECT_LT(w.ads->idleTimer, 0.1f) << "the timer starts again from 0";
    engine::log::setLevel(before);
}

TEST(AdManager, TheIdleAdShowsWhenReadyAndHoldsPlayUntilItIsClosed) {
    AdWorldOptions o;
    o.withSuspension = true;
    AdWorld w(o);
    w.sdk->ready();
    // Set before the idle time runs out, because the manager asks whether an ad is ready at the
    // moment it wants to show one.
    w.sdk->interstitialReady = true;
    w.ads->idleDuration = 1;
    auto* play = Vellmora::PlaySuspension::Instance.get();
    ASSERT_TRUE(play);
    // One second until the notice, two more until the ad, and one frame to spare. The fake does
    // not close the ad by itself, so play is still held when this returns.
    w.frames(60 + 121);
    ASSERT_EQ(w.sdk->times("showInterstitial").size(), 1u);
    EXPECT_TRUE(play->IsSuspendedFor(Vellmora::SuspendReason::Advert));
    EXPECT_FALSE(play->Freedom().pointerLocked) << "the pointer is free to close it";
    const std::size_t loads = w.sdk->times("loadInterstitial").size();
    // Stands for the player closing the ad. It must both let play go on and ask for the next load.
    w.sdk->interstitial.hidden.invoke(kInterstitial, {});
    w.frames(1);
    EXPECT_FALSE(play->IsSuspended());
    EXPECT_EQ(w.sdk->times("loadInterstitial").size(), loads + 1) << "the next one is loaded";
}

TEST(AdManager, ASecondManagerRemovesItsOwnObjectAndTheFirstKeepsRunning) {
    AdWorldOptions o;
    // The first manager has to survive the scene change, or there would be no second one to
    // compete with it.
    o.keepAcrossLoads = true;
    AdWorld w(o);
    AdManager* first = w.ads;
    // Checked after the load and before the raw pointer is used, since that pointer cannot tell
    // whether its object still exists.
    engine::Ref<AdManager> firstRef(*first);
    w.eng->scenes().registerScene("Next", [&](engine::Scene& s) {
        engine::GameObject& go = s.createObject("AdManager");
        // From here on w.ads names the copy, which is removed within the next frames; the rest of
        // the test uses the pointer to the first manager.
        w.ads = &go.addComponent<AdManager>();
    });
    w.eng->scenes().loadScene("Next");
    w.frames(2);
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(AdManager::Instance(), first);
    // The surviving manager's object is not part of the new scene, so this search could only have
    // found the copy.
    EXPECT_EQ(w.eng->scenes().activeScene()->find("AdManager"), nullptr)
        << "the copy went with its object";
    const float t = first->idleTimer;
    w.frames(30);
    // Thirty frames at 60 a second are half a second, so the survivor's timer still runs at normal
    // speed.
    EXPECT_NEAR(first->idleTimer - t, 0.5f, 1e-3f);
    EXPECT_EQ(w.sdk->times("initialize").size(), 1u) << "the copy started nothing";
}

// Notes both events in one list, so that their order can be checked as well as their number.
struct RewardProbe : engine::Component {
    std::vector<std::string> heard;
    void Gave() { heard.push_back("gave"); }
    void Fail() { heard.push_back("fail"); }
};

TEST(AdManager, AWatchedRewardThenCloseRaisesBothEventsAnEarlyCloseOnlyTheFailure) {
    AdWorld w;
    w.sdk->ready();
    RewardProbe& probe =
        w.eng->scenes().activeScene()->createObject("Probe").addComponent<RewardProbe>();
    AdManager::OnRewardAdGaveReward.addListener(probe, &RewardProbe::Gave);
    AdManager::OnRewardAdFail.addListener(probe, &RewardProbe::Fail);

    w.sdk->rewardedReady = true;
    w.ads->ShowRewardedAd();
    ASSERT_EQ(w.sdk->times("showRewardedAd").size(), 1u);
    w.sdk->rewarded.receivedReward.invoke(kRewarded, {"Coins", 50}, {});
    // Closing raises the failure event even after a reward, so a listener must remember an earlier
    // reward instead of reading a failure as nothing earned.
    w.sdk->rewarded.hidden.invoke(kRewarded, {});
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"gave", "fail"}));

    probe.heard.clear();
    // Has to be set again for each ad: showing one uses up the ready state, as the last part of
    // this test relies on.
    w.sdk->rewardedReady = true;
    w.ads->ShowRewardedAd();
    w.sdk->rewarded.hidden.invoke(kRewarded, {});
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"fail"}));

    // No ad ready: nothing is shown and both loads are still asked for.
    const std::size_t loads = w.sdk->times("loadRewardedAd").size();
    w.ads->ShowRewardedAd();
    EXPECT_EQ(w.sdk->times("showRewardedAd").size(), 2u);
    // The refused attempt asks for two loads, the same number as when the SDK becomes ready.
    EXPECT_EQ(w.sdk->times("loadRewardedAd").size(), loads + 2);
    // Both events are static and would otherwise keep pointing at the probe after its engine is
    // gone.
    AdManager::OnRewardAdGaveReward.removeListener(probe);
    AdManager::OnRewardAdFail.removeListener(probe);
}

TEST(AdConsent, AskedOnceStoredPassedOnAndChangedInTheSettings) {
    {
        // Each part has its own block so that the first engine and its manager are gone before the
        // second world is built.
        AdWorldOptions o;
        o.consent = -1;
        o.withPrompt = true;
        o.withSuspension = true;
        AdWorld w(o);
        ASSERT_TRUE(w.prompt->IsAsking()) << "the first start asks";
        EXPECT_EQ(w.sdk->indexOf("initialize"), -1) << "nothing starts before the answer";
        EXPECT_TRUE(
            Vellmora::PlaySuspension::Instance->IsSuspendedFor(Vellmora::SuspendReason::Advert));
        // The answer is stored, handed to the SDK and followed by the start within this call; the
        // hold on play is checked a frame later.
        w.prompt->Click_Allow();
        EXPECT_FALSE(w.prompt->IsAsking());
        EXPECT_EQ(w.eng->prefs().getInt(Vellmora::Keys::AdConsent, -1), 1);
        EXPECT_LT(w.sdk->indexOf("setHasUserConsent(true)"), w.sdk->indexOf("initialize"));
        w.frames(1);
        EXPECT_FALSE(Vellmora::PlaySuspension::Instance->IsSuspended());
    }
    {
        // Stored: the next start does not ask, and passes the answer on.
        AdWorldOptions o;
        // A stored refusal is an answer like any other: the player is not asked again and the SDK
        // still starts, without consent.
        o.consent = 0;
        o.withPrompt = true;
        AdWorld w(o);
        EXPECT_FALSE(w.prompt->IsAsking());
        EXPECT_LT(w.sdk->indexOf("setHasUserConsent(false)"), w.sdk->indexOf("initialize"));
        EXPECT_FALSE(w.sdk->consent);

        // The settings' switch changes it at once, in the store and in the SDK.
        Vellmora::content::SettingsPanelRefs refs = Vellmora::content::buildSettingsPanel(
            engine::ui::createCanvas(*w.eng->scenes().activeScene(), "UI").transform());
        // The panel needs to be active for a frame before its switch shows the stored answer.
        refs.panel->setActive(true);
        w.frames(1);
        engine::ui::Toggle* toggle = refs.script->Toggle_AdConsent.get();
        ASSERT_TRUE(toggle);
        EXPECT_FALSE(toggle->isOn()) << "shows the stored answer";
        // No frame is needed after the click: store and SDK are both up to date when it returns.
        engine::ui::click(*toggle);
        EXPECT_TRUE(toggle->isOn());
        EXPECT_EQ(w.eng->prefs().getInt(Vellmora::Keys::AdConsent, -1), 1);
        EXPECT_TRUE(w.sdk->consent);
        EXPECT_EQ(w.sdk->times("initialize").size(), 1u) << "started once only";
        engine::ui::click(*toggle);
        EXPECT_EQ(w.eng->prefs().getInt(Vellmora::Keys::AdConsent, -1), 0);
        EXPECT_FALSE(w.sdk->consent);
    }
}

TEST(AdConsent, AnythingButAStoredYesOrNoIsAskedAgain) {
    struct Case {
        int stored;
        AdConsentAnswer answer;
    };
    const Case cases[] = {{1, AdConsentAnswer::Given},
                          {0, AdConsentAnswer::Refused},
                          {7, AdConsentAnswer::NotAsked},
                          {-1, AdConsentAnswer::NotAsked}};
    // Here -1 is really written to the store, unlike in AdWorld, where it leaves the key out. A 7
    // must not pass for a yes just because it is not 0.
    for (const Case& c : cases) {
        engine::EngineConfig cfg;
        // StoredAdConsent takes no engine and finds the store of the running one, so each case
        // needs its own engine but no scene.
        engine::Engine eng(std::move(cfg));
        eng.prefs().setInt(Vellmora::Keys::AdConsent, c.stored);
        EXPECT_EQ(StoredAdConsent(), c.answer) << c.stored;
    }
}

TEST(AdManager, NeitherTheKeyNorAUnitIsEverWrittenToTheLog) {
    testsupport::LogCapture log;
    const engine::log::Level before = engine::log::level();
    engine::log::setLevel(engine::log::Level::Debug);
    {
        // The world ends inside this block, before the level is put back, so what is logged while
        // it shuts down is searched too.
        AdWorld w;
        w.sdk->ready();
        // Goes through the paths that are handed a unit: a failed banner, a click on it, a failed
        // interstitial, and two attempts to show an ad when none is ready.
        w.sdk->banner.loadFailed.invoke(kBanner, {engine::AdErrorCode::NoFill, "none"});
        w.sdk->banner.clicked.invoke(kBanner, {});
        w.sdk->interstitial.loadFailed.invoke(kInterstitial, {});
        w.ads->ShowInterstitial();
        w.ads->ShowRewardedAd();
        w.frames(10);
    }
    engine::log::setLevel(before);
    // With no lines at all the search below would pass without having looked at anything.
    ASSERT_FALSE(log.lines().empty());
    bool sawBannerLine = false;
    for (const testsupport::LogLine& l : log.lines()) {
        for (const char* secret : {kKey, kInterstitial, kRewarded, kBanner})
            EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
        // Stays true once the line has been seen. The exact text shows that the failure was logged
        // with its error code and nothing about the unit.
        sawBannerLine =
            sawBannerLine || l.text == "Banner ad failed to load with error code: NoFill";
    }
    EXPECT_TRUE(sawBannerLine);
}

} // namespace
