#pragma once
// Advertisements through the advertising SDK: a banner across the top from the moment
// the SDK is ready, an interstitial after every stretch of play (announced for a moment
// first), and rewarded ads on request with events that tell subscribers whether the
// reward was earned. One interstitial and one rewarded ad are kept loaded; a failed
// load is retried after 2, 4, 8 ... 64 seconds, then every 64 seconds.
//
// The SDK starts only once the player has answered whether ads may be personalised
// (asked once, on the first start; the answer is stored and can be changed in the
// settings), and it is given that answer. While a full-screen ad, the SDK's diagnostic
// screen or the question covers the screen, play is suspended, so the pointer is free
// on the keyboard scheme and nothing behind it reacts.
//
// The SDK key and the ad unit identifiers are settings of the build: they are never
// logged or shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/ads/singleton.h"
#include "game/engine_types.h"

namespace engine {
class AdSdk;
struct AdInfo;
struct AdErrorInfo;
struct AdReward;
struct AdSdkConfiguration;
} // namespace engine

namespace KelvaraGames::Managers {

class AdConsentPrompt;

class AdManager : public Kelvara::Singleton<AdManager> {
public:
    std::string AdSdkKey;
    std::string IOSInterstitialAdUnitId, IOSRewardedAdUnitId, IOSBannerAdUnitId;
    std::string AndroidInterstitialAdUnitId, AndroidRewardedAdUnitId, AndroidBannerAdUnitId;
    std::string InterstitialAdUnitId, RewardedAdUnitId, BannerdUnitId;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    bool isBannerShowing = false;

    static inline engine::Event<> OnRewardAdGaveReward;
    static inline engine::Event<> OnRewardAdFail;
    static inline engine::Event<> OnRewardAdFailedToDisplay;
    static inline engine::Event<> OnSdkLoaded;

    /// Shown while an idle interstitial is about to appear.
    engine::Ref<engine::GameObject> AdsCanvas;
    float idleDuration = 300;
    float interstitialDelay = 2;
    float idleTimer = 0;
    bool isIdleRoutineRunning = false;
    bool isTimerPaused = false;

    /// Asks whether ads may be personalised, when the player has not answered yet.
    engine::Ref<AdConsentPrompt> ConsentPrompt;

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedAd();
    void ShowRewardedAd();
    bool isReadyRewarded() const;
    void InitializeBannerAds();
    void ToggleBannerVisibility(bool open);
    void ShowDebugger();
    void PauseTimer();
    void PlayTimer();
    void ResetIdleTimer();

    /// The player's answer: stored at once, given to the SDK at once, and the SDK is
    /// started if it was waiting for it.
    void SetUserConsent(bool given);
    /// Whether the SDK has reported that it is ready.
    bool IsSdkReady() const { return sdkReady_; }
    /// Whether a full-screen ad is on screen now.
    bool IsShowingFullscreen() const { return showingFullscreen_; }
    /// Screen pixels the banner covers now (0 when it is hidden or not loaded).
    float BannerHeight() const;

    /// The wait before the next retry after `attempts` failed loads in a row.
    static float RetryDelay(int attempts);

private:
    engine::AdSdk* sdk() const;
    void StartSdk();
    /// Counts a failed load and asks for `load` again after the back-off.
    void RetryLater(int& attempts, void (AdManager::*load)());
    engine::Routine IdleRoutine();
    void showFullscreen(bool rewarded);
    void fullscreenEnded();

    // SDK notifications.
    void OnSdkInitialized(const engine::AdSdkConfiguration& config);
    void OnInterstitialLoaded(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const engine::AdErrorInfo& error);
    void OnInterstitialDisplayFailed(const std::string& unit, const engine::AdErrorInfo& error,
                                     const engine::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialRevenuePaid(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedLoaded(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, const engine::AdErrorInfo& error);
    void OnRewardedDisplayFailed(const std::string& unit, const engine::AdErrorInfo& error,
                                 const engine::AdInfo& info);
    void OnRewardedDisplayed(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedClicked(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedHidden(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedReceivedReward(const std::string& unit, const engine::AdReward& reward,
                                  const engine::AdInfo& info);
    void OnRewardedRevenuePaid(const std::string& unit, const engine::AdInfo& info);
    void OnBannerLoaded(const std::string& unit, const engine::AdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, const engine::AdErrorInfo& error);
    void OnBannerClicked(const std::string& unit, const engine::AdInfo& info);
    void OnBannerRevenuePaid(const std::string& unit, const engine::AdInfo& info);

    bool sdkStarted_ = false;
    bool sdkReady_ = false;
    bool showingFullscreen_ = false;
};

} // namespace KelvaraGames::Managers
