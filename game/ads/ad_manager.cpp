/*
 * Drives the advertising SDK: it starts it once consent is settled, loads and shows full-screen
 * ads and the banner, and holds play while an ad covers the screen. onStart either starts the SDK
 * or leaves that to SetUserConsent, and the SDK's initialized notice then adds the remaining
 * listeners and requests the first ads. Showing goes through showFullscreen, and the hidden or
 * display-failed notice ends it through fullscreenEnded and loads the next ad. The ready checks,
 * showingFullscreen_ and the idle timer tie these paths together, and onDestroy takes the
 * listeners off again.
 */
#include "game/ads/ad_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ads/ad_sdk.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/ad_consent.h"
#include "game/core/play_suspension.h"

namespace KelvaraGames::Managers {

using Vellmora::PlaySuspension;
using Vellmora::SuspendReason;

namespace {

// The manager's debug lines, as its developers wrote them.
constexpr const char* kInterstitialNotReady = "Interstitial reklam hazır değil.";
constexpr const char* kRewardedNotReady = "Rewarded reklam hazır değil.";

// An empty reference is passed over, so the canvas is optional.
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->setActive(on);
}

} // namespace

// Looked up afresh on each use and null when there is no engine or no such service, so callers
// test the result before using it.
engine::AdSdk* AdManager::sdk() const {
    const engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->service<engine::AdSdk>() : nullptr;
}

// Seconds to wait before load attempt number `attempts`, doubling each time: 1 gives 2, 3 gives 8,
// and 6 or more gives 64. The clamp keeps a long run of failures from pushing the delay up without
// end.
float AdManager::RetryDelay(int attempts) {
    return std::pow(2.0f, static_cast<float>(std::clamp(attempts, 0, 6)));
}

// ---- start-up ----

void AdManager::onStart() {
    if (!IsRegistered()) return;
    InterstitialAdUnitId = AndroidInterstitialAdUnitId;
    RewardedAdUnitId = AndroidRewardedAdUnitId;
    BannerdUnitId = AndroidBannerAdUnitId;
    engine::AdSdk* s = sdk();
    if (!s) return;
    // Added before any path reaches initialize(), so the notice cannot be missed even if it comes
    // during that call.
    s->OnSdkInitialized.addListener(*this, &AdManager::OnSdkInitialized);
    s->setSdkKey(AdSdkKey);
    // The SDK starts with the player's own answer, never with one made up for them.
    const AdConsentAnswer answer = StoredAdConsent();
    if (answer == AdConsentAnswer::NotAsked) {
        if (AdConsentPrompt* prompt = ConsentPrompt.get()) {
            prompt->Ask();
            // The SDK stays unstarted here. The answer comes back through SetUserConsent, which
            // passes it on and then calls StartSdk.
            return;
        }
        // Nobody to ask: the safe answer, until the player says otherwise in the settings.
        s->setHasUserConsent(false);
        StartSdk();
        return;
    }
    s->setHasUserConsent(answer == AdConsentAnswer::Given);
    StartSdk();
}

void AdManager::StartSdk() {
    engine::AdSdk* s = sdk();
    if (!s || sdkStarted_) return;
    // Set before initialize() so that a call back into StartSdk from there does nothing. A later
    // change of consent in the settings also lands here and is turned away.
    sdkStarted_ = true;
    s->initialize();
}

void AdManager::SetUserConsent(bool given) {
    // Stored before the checks, so the answer is kept even when there is no SDK to tell.
    StoreAdConsent(given);
    engine::AdSdk* s = sdk();
    if (!s || !IsRegistered()) return;
    // Consent has to reach the SDK before StartSdk, because on the first answer that call is what
    // initializes it.
    s->setHasUserConsent(given);
    StartSdk();
}

void AdManager::OnSdkInitialized(const engine::AdSdkConfiguration&) {
    engine::AdSdk* s = sdk();
    if (!s || sdkReady_) return;
    // A repeated notice stops at the check above; otherwise the listeners would be added and the
    // banner created a second time.
    sdkReady_ = true;

    engine::AdSdk::Interstitial& i = s->interstitial;
    // These go on before LoadInterstitial, so the outcome of the first load is heard and a failure
    // can start the retries.
    i.loaded.addListener(*this, &AdManager::OnInterstitialLoaded);
    i.loadFailed.addListener(*this, &AdManager::OnInterstitialLoadFailed);
    i.displayFailed.addListener(*this, &AdManager::OnInterstitialDisplayFailed);
    i.hidden.addListener(*this, &AdManager::OnInterstitialHidden);
    i.revenuePaid.addListener(*this, &AdManager::OnInterstitialRevenuePaid);
    LoadInterstitial();
    LoadRewardedAd();

    engine::AdSdk::Rewarded& r = s->rewarded;
    r.loaded.addListener(*this, &AdManager::OnRewardedLoaded);
    r.loadFailed.addListener(*this, &AdManager::OnRewardedLoadFailed);
    r.displayFailed.addListener(*this, &AdManager::OnRewardedDisplayFailed);
    r.displayed.addListener(*this, &AdManager::OnRewardedDisplayed);
    r.clicked.addListener(*this, &AdManager::OnRewardedClicked);
    r.hidden.addListener(*this, &AdManager::OnRewardedHidden);
    r.receivedReward.addListener(*this, &AdManager::OnRewardedReceivedReward);
    r.revenuePaid.addListener(*this, &AdManager::OnRewardedRevenuePaid);
    LoadRewardedAd();

    // The order matters to listeners of OnSdkLoaded: when they run, the ads are requested and the
    // banner exists, but it has not been shown yet.
    InitializeBannerAds();
    OnSdkLoaded.invoke();
    ToggleBannerVisibility(true);
}

void AdManager::onDestroy() {
    if (engine::AdSdk* s = sdk()) {
        // The SDK outlives scenes: it must not call a manager that is gone.
        s->OnSdkInitialized.removeListener(*this);
        // Both full-screen formats share these events, so one loop covers them; the cast gives the
        // two entries the single type the list needs.
        for (engine::AdSdk::Fullscreen* f :
             {&s->interstitial, static_cast<engine::AdSdk::Fullscreen*>(&s->rewarded)}) {
            f->loaded.removeListener(*this);
            f->loadFailed.removeListener(*this);
            f->displayed.removeListener(*this);
            f->displayFailed.removeListener(*this);
            f->clicked.removeListener(*this);
            f->hidden.removeListener(*this);
            f->revenuePaid.removeListener(*this);
        }
        s->rewarded.receivedReward.removeListener(*this);
        s->banner.loaded.removeListener(*this);
        s->banner.loadFailed.removeListener(*this);
        s->banner.clicked.removeListener(*this);
        s->banner.revenuePaid.removeListener(*this);
    }
    // With the listeners gone, the hidden notice of an ad still on screen will not arrive here, so
    // the hold on play has to be released now.
    if (showingFullscreen_) fullscreenEnded();
    Singleton::onDestroy();
}

// ---- the idle interstitial ----

void AdManager::onUpdate() {
    if (!IsRegistered()) return;
    // A full-screen ad, the diagnostic screen or the question holds play in whichever
    // scene is running now.
    const engine::AdSdk* s = sdk();
    // Worked out anew each frame instead of being remembered, so a PlaySuspension that appears
    // while an ad is up is suspended on the next update.
    const bool covering = showingFullscreen_ || (s && s->isMediationDebuggerShowing()) ||
                          (ConsentPrompt && ConsentPrompt->IsAsking());
    if (PlaySuspension* play = PlaySuspension::Instance.get()) {
        if (covering)
            play->Suspend(SuspendReason::Advert);
        else if (play->IsSuspendedFor(SuspendReason::Advert))
            play->Resume(SuspendReason::Advert);
    }

    if (!isTimerPaused) idleTimer += engine::Time::deltaTime();
    // Checked first so that the text is not formatted on every frame when debug lines are off.
    if (engine::log::level() <= engine::log::Level::Debug) {
        char line[48];
        std::snprintf(line, sizeof line, "Idle Timer: %.2f", static_cast<double>(idleTimer));
        engine::log::debug(line);
    }
    // idleTimer stays past idleDuration until the routine resets it, so without the flag each
    // frame of the routine's wait would start another one.
    if (idleTimer >= idleDuration && !isIdleRoutineRunning) startRoutine(IdleRoutine());
}

// Shows AdsCanvas for interstitialDelay seconds as a lead-in, then the interstitial if one is
// ready. It requests no load itself: the next one follows from the ad's hidden or display-failed
// notice.
engine::Routine AdManager::IdleRoutine() {
    isIdleRoutineRunning = true;
    setActive(AdsCanvas, true);
    co_await engine::Wait(interstitialDelay);
    // Fetched after the wait, since a pointer taken before it could be out of date by now.
    engine::AdSdk* s = sdk();
    if (s && s->isInterstitialReady(InterstitialAdUnitId))
        showFullscreen(false);
    else
        engine::log::debug(kInterstitialNotReady);
    setActive(AdsCanvas, false);
    // Reset whether or not an ad was shown, so a missing ad means another full idle span before
    // the next try. It comes before the flag is cleared, or onUpdate could start the routine again
    // at once.
    ResetIdleTimer();
    isIdleRoutineRunning = false;
}

void AdManager::ResetIdleTimer() {
    idleTimer = 0;
    engine::log::debug("Idle Timer resetlendi.");
}

void AdManager::PauseTimer() {
    // Only the counting stops; the time gathered so far is kept and PlayTimer carries on from it.
    isTimerPaused = true;
    engine::log::debug("Timer duraklatıldı.");
}

void AdManager::PlayTimer() {
    isTimerPaused = false;
    engine::log::debug("Timer devam ediyor.");
}

// ---- full-screen ads ----

void AdManager::showFullscreen(bool rewarded) {
    engine::AdSdk* s = sdk();
    // One full-screen ad at a time: a request made while another is up is dropped, not queued.
    if (!s || showingFullscreen_) return;
    // Raised before the SDK is called, so that a failure reported from within that call finds the
    // flag set and fullscreenEnded can clear it.
    showingFullscreen_ = true;
    // Suspended at once, so that nothing behind the ad reacts in this frame.
    if (PlaySuspension* play = PlaySuspension::Instance.get()) play->Suspend(SuspendReason::Advert);
    if (rewarded)
        s->showRewardedAd(RewardedAdUnitId);
    else
        s->showInterstitial(InterstitialAdUnitId);
}

// Undoes showFullscreen. Only the Advert reason is lifted, and if the consent question or the
// diagnostic screen is still up, the next onUpdate suspends play again.
void AdManager::fullscreenEnded() {
    showingFullscreen_ = false;
    if (PlaySuspension* play = PlaySuspension::Instance.get()) play->Resume(SuspendReason::Advert);
}

void AdManager::LoadInterstitial() {
    if (engine::AdSdk* s = sdk()) s->loadInterstitial(InterstitialAdUnitId);
}

void AdManager::ShowInterstitial() {
    engine::AdSdk* s = sdk();
    if (s && s->isInterstitialReady(InterstitialAdUnitId)) {
        showFullscreen(false);
        ResetIdleTimer();
    } else {
        engine::log::debug(kInterstitialNotReady);
    }
    // Asked for on both branches, so that a call that found nothing ready still prepares the next
    // one.
    LoadInterstitial();
}

void AdManager::LoadRewardedAd() {
    if (engine::AdSdk* s = sdk()) s->loadRewardedAd(RewardedAdUnitId);
}

// Shows a rewarded ad if one is ready. The return says nothing about the reward: that is announced
// later through OnRewardAdGaveReward.
void AdManager::ShowRewardedAd() {
    LoadRewardedAd();
    if (isReadyRewarded()) {
        showFullscreen(true);
        ResetIdleTimer();
    } else {
        engine::log::debug(kRewardedNotReady);
    }
    LoadRewardedAd();
}

bool AdManager::isReadyRewarded() const {
    const engine::AdSdk* s = sdk();
    return s && s->isRewardedAdReady(RewardedAdUnitId);
}

void AdManager::ShowDebugger() {
    if (engine::AdSdk* s = sdk()) s->showMediationDebugger();
}

// ---- the banner ----

void AdManager::InitializeBannerAds() {
    engine::AdSdk* s = sdk();
    if (!s) return;
    engine::AdSdk::Banner& b = s->banner;
    // Listeners go on before createBanner, so that its first load result is not missed.
    b.loaded.addListener(*this, &AdManager::OnBannerLoaded);
    b.loadFailed.addListener(*this, &AdManager::OnBannerLoadFailed);
    b.clicked.addListener(*this, &AdManager::OnBannerClicked);
    b.revenuePaid.addListener(*this, &AdManager::OnBannerRevenuePaid);
    s->createBanner(BannerdUnitId, engine::BannerPosition::TopCenter);
    s->setBannerBackgroundColor(BannerdUnitId, engine::Color{0, 0, 0, 1});
}

// isBannerShowing records what was asked for, also when there is no SDK; BannerHeight tests both.
void AdManager::ToggleBannerVisibility(bool open) {
    engine::AdSdk* s = sdk();
    if (open) {
        if (s) s->showBanner(BannerdUnitId);
        isBannerShowing = true;
    } else {
        if (s) s->hideBanner(BannerdUnitId);
        isBannerShowing = false;
    }
}

// Zero while the banner is hidden or there is no SDK, so callers need no check of their own.
float AdManager::BannerHeight() const {
    const engine::AdSdk* s = sdk();
    return s && isBannerShowing ? s->bannerHeight() : 0.0f;
}

// ---- notifications ----

void AdManager::OnInterstitialLoaded(const std::string&, const engine::AdInfo&) {
    // A success ends the run of failures, so the next one waits 2 seconds again.
    _interstitialRetryAttempt = 0;
}

void AdManager::RetryLater(int& attempts, void (AdManager::*load)()) {
    // Counted before the delay is worked out, so the first failure waits 2 seconds, the second 4,
    // and so on up to 64. Each format passes its own counter, so trouble with one does not slow
    // the other.
    ++attempts;
    invoke(load, RetryDelay(attempts));
}

void AdManager::OnInterstitialLoadFailed(const std::string&, const engine::AdErrorInfo&) {
    RetryLater(_interstitialRetryAttempt, &AdManager::LoadInterstitial);
}

void AdManager::OnInterstitialDisplayFailed(const std::string&, const engine::AdErrorInfo&,
                                            const engine::AdInfo&) {
    // The ad never covered the screen, but showFullscreen had already suspended play for it.
    fullscreenEnded();
    LoadInterstitial();
}

void AdManager::OnInterstitialHidden(const std::string&, const engine::AdInfo&) {
    fullscreenEnded();
    LoadInterstitial();
}

void AdManager::OnInterstitialRevenuePaid(const std::string&, const engine::AdInfo&) {}

void AdManager::OnRewardedLoaded(const std::string&, const engine::AdInfo&) {
    _rewardedRetryAttempt = 0;
}

void AdManager::OnRewardedLoadFailed(const std::string&, const engine::AdErrorInfo&) {
    RetryLater(_rewardedRetryAttempt, &AdManager::LoadRewardedAd);
}

void AdManager::OnRewardedDisplayFailed(const std::string&, const engine::AdErrorInfo&,
                                        const engine::AdInfo&) {
    // Play is released before the event is raised, so its listeners run with the advert hold
    // already lifted.
    fullscreenEnded();
    OnRewardAdFailedToDisplay.invoke();
    LoadRewardedAd();
}

void AdManager::OnRewardedDisplayed(const std::string&, const engine::AdInfo&) {}
void AdManager::OnRewardedClicked(const std::string&, const engine::AdInfo&) {}

void AdManager::OnRewardedHidden(const std::string&, const engine::AdInfo&) {
    // Raised on every close, also after a reward was earned.
    fullscreenEnded();
    // One ad can therefore raise both OnRewardAdGaveReward and this event, so a listener cannot
    // take this one alone as a sign that no reward came.
    OnRewardAdFail.invoke();
    LoadRewardedAd();
}

void AdManager::OnRewardedReceivedReward(const std::string&, const engine::AdReward&,
                                         const engine::AdInfo&) {
    // Raised apart from the closing of the ad; play stays held until the hidden notice arrives.
    OnRewardAdGaveReward.invoke();
}

void AdManager::OnRewardedRevenuePaid(const std::string&, const engine::AdInfo&) {}
void AdManager::OnBannerLoaded(const std::string&, const engine::AdInfo&) {}

void AdManager::OnBannerLoadFailed(const std::string&, const engine::AdErrorInfo& error) {
    engine::log::debug("Banner ad failed to load with error code: ",
                       engine::adErrorCodeName(error.code));
}

void AdManager::OnBannerClicked(const std::string&, const engine::AdInfo&) {
    engine::log::debug("Banner ad clicked");
}

void AdManager::OnBannerRevenuePaid(const std::string&, const engine::AdInfo&) {
    engine::log::debug("Banner ad revenue paid");
}

} // namespace KelvaraGames::Managers
