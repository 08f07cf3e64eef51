#pragma once
// The advertising SDK as a game uses it: start-up with a key and the user's consent,
// full-screen interstitial and rewarded units (load, is-ready, show), a banner (create,
// colour, show, hide), a diagnostic screen, and the notifications of each.
//
// Find it with Engine::current().service<engine::AdSdk>() (absent when no network is
// installed). Notifications are delivered on the main thread during a later frame,
// never from inside the call that caused them, so a handler may call back in. Unit
// identifiers and the key are configuration: an implementation never logs or shows
// them.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/math/vec.h"

namespace engine {

/// What a notification says about the ad it concerns.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string creativeIdentifier;
    double revenue = 0; ///< what showing it earned, in the network's currency
};

enum class AdErrorCode {
    Unspecified,
    NoFill,       ///< the network had no ad for the request
    NetworkError, ///< the request failed on its way
    NetworkTimeout,
    NotInitialized,  ///< a request before the SDK was ready
    InvalidAdUnitId, ///< no unit of this kind has that identifier
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};
/// "NoFill", "NetworkError", ...
std::string_view adErrorCodeName(AdErrorCode code);

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

/// What the SDK reports when it is ready.
struct AdSdkConfiguration {
    bool hasUserConsent = false;
};

enum class BannerPosition { TopCenter, BottomCenter };

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // ---- start-up ----
    virtual void setSdkKey(const std::string& key) = 0;
    /// Starts the SDK; OnSdkInitialized follows once it is ready (again, when it was).
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    /// The user's answer about personalised ads; may change at any time.
    virtual void setHasUserConsent(bool consent) = 0;
    virtual bool hasUserConsent() const = 0;
    /// Opens the SDK's diagnostic screen.
    virtual void showMediationDebugger() = 0;
    /// Whether the diagnostic screen is open (it covers the game like a full-screen ad).
    virtual bool isMediationDebuggerShowing() const = 0;

    // ---- full-screen units ----
    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;
    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;

    // ---- banner ----
    virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;
    /// Screen pixels the banner covers now (0 while none is on screen), so that the game
    /// can keep its own controls clear of it.
    virtual float bannerHeight() const = 0;

    // ---- notifications ----
    using UnitEvent = Event<const std::string&, const AdInfo&>;
    using FailEvent = Event<const std::string&, const AdErrorInfo&>;
    using DisplayFailEvent = Event<const std::string&, const AdErrorInfo&, const AdInfo&>;
    using RewardEvent = Event<const std::string&, const AdReward&, const AdInfo&>;

    Event<const AdSdkConfiguration&> OnSdkInitialized;
    /// What a full-screen unit reports.
    struct Fullscreen {
        UnitEvent loaded;
        FailEvent loadFailed;
        UnitEvent displayed;
        DisplayFailEvent displayFailed;
        UnitEvent clicked;
        UnitEvent hidden;
        UnitEvent revenuePaid;
    };
    using Interstitial = Fullscreen;
    Interstitial interstitial;
    struct Rewarded : Fullscreen {
        /// Only when the user earned the reward (watched to the end), before hidden.
        RewardEvent receivedReward;
    } rewarded;
    struct Banner {
        UnitEvent loaded;
        FailEvent loadFailed;
        UnitEvent clicked;
        UnitEvent revenuePaid;
    } banner;
};

} // namespace engine
