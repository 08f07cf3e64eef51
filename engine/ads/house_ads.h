#pragma once
// A local advertising network that serves the game's own house advertisements through
// the SDK interface: a banner strip, interstitials that can be closed after a few
// seconds, and rewarded ads that pay only when watched to the end. Nothing leaves the
// machine. Its settings make it behave like a real network: a share of loads goes
// unfilled, loads take time, and a number of loads can be made to fail, so that a
// game's retries can be seen at work.
//
// Times are real (unscaled) seconds: an ad plays on while the game is paused.
// The screens are drawn with the widget toolkit on a canvas kept across scene loads;
// on the keyboard scheme Escape closes a screen once its close control shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_sdk.h"
#include "engine/core/engine.h"

namespace engine {

class HouseAdScreens;

/// One house advertisement.
struct HouseAd {
    std::string id; ///< the creative's identifier in notifications
    std::string headline;
    std::string body;
    std::string action; ///< the label of its button
    Color background = Color::rgb8(40, 60, 90);
    Color accent = Color::rgb8(242, 179, 61);
};

struct HouseAdSettings {
    /// Share of loads that get an ad (0 to 1); the others fail with NoFill.
    float fillRate = 1.0f;
    /// Seconds a load takes before it succeeds or fails.
    float loadDelay = 1.5f;
    /// The next this many loads fail with NetworkError, whatever the fill rate.
    int failLoads = 0;
    /// Seconds from initialize() to OnSdkInitialized.
    float initDelay = 0.5f;
    /// Seconds before an interstitial's close control shows.
    float interstitialCloseDelay = 5.0f;
    /// Seconds a rewarded ad has to be watched to earn its reward.
    float rewardedLength = 15.0f;
    /// Seconds between banner creatives.
    float bannerRefresh = 30.0f;
    /// Height of the banner strip in canvas units (of a 1920 x 1080 layout).
    float bannerHeight = 90.0f;
    AdReward reward{"Reward", 1};
    /// Seed of the network's own random sequence (fills, creatives).
    std::uint32_t seed = 0x6AD5EEDu;
};

class HouseAdNetwork final : public EngineModule, public AdSdk {
public:
    HouseAdNetwork(Engine& engine, HouseAdSettings settings, std::vector<HouseAd> ads);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    /// Changes apply to loads started from now on.
    HouseAdSettings& settings() { return settings_; }
    const std::vector<HouseAd>& ads() const { return ads_; }

    // ---- AdSdk ----
    void setSdkKey(const std::string& key) override;
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void setHasUserConsent(bool consent) override;
    bool hasUserConsent() const override { return consent_; }
    void showMediationDebugger() override;
    bool isMediationDebuggerShowing() const override { return diagnosticsShowing(); }
    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    void showInterstitial(const std::string& adUnitId) override;
    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) const override;
    void showRewardedAd(const std::string& adUnitId) override;
    void createBanner(const std::string& adUnitId, BannerPosition position) override;
    void setBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;
    float bannerHeight() const override;

    // ---- for the diagnostic screen and tests ----
    enum class Kind { Interstitial, Rewarded, Banner };
    enum class State { Empty, Loading, Ready, Showing };
    struct UnitStats {
        State state = State::Empty;
        int loads = 0;
        int filled = 0;
        int failed = 0;
        AdErrorCode lastError = AdErrorCode::Unspecified;
    };
    /// The unit of this kind (the first if several), or empty stats.
    UnitStats stats(Kind kind) const;
    bool fullscreenShowing() const;
    bool diagnosticsShowing() const;
    /// Seconds the full-screen ad on screen has been watched (0 when none).
    float watched() const { return watched_; }
    /// Whether the close control of the full-screen ad shows.
    bool canClose() const;
    /// What the close control does (the same as a click or Escape).
    void closeFullscreen();

    // ---- EngineModule ----
    void afterUpdate() override;

private:
    struct Unit {
        Kind kind;
        std::string id;
        UnitStats stats;
        double readyAt = 0; ///< when a load in progress ends
        int creative = -1;
        // banners
        bool visible = false;
        bool created = false;
        Color background = Color::black();
        double refreshAt = 0;
    };

    Unit* unit(Kind kind, const std::string& id, bool create);
    const Unit* unit(Kind kind, const std::string& id) const;
    void load(Kind kind, const std::string& id);
    void finishLoad(Unit& u);
    void show(Kind kind, const std::string& id);
    void endFullscreen(bool earnedNow);
    AdInfo info(const Unit& u) const;
    /// The notifications of a full-screen kind.
    Fullscreen& events(Kind kind) { return kind == Kind::Rewarded ? rewarded : interstitial; }
    float nextRandom();
    /// Runs `call` during the next afterUpdate (never inside the caller).
    void post(std::function<void()> call);
    void updateBanner();
    std::vector<std::string> diagnosticLines() const;

    Engine& engine_;
    HouseAdSettings settings_;
    std::vector<HouseAd> ads_;
    std::unique_ptr<HouseAdScreens> screens_;
    std::vector<Unit> units_;
    std::vector<std::function<void()>> pending_;
    bool keySet_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    bool consent_ = false;
    double initAt_ = 0;
    double now_ = 0;
    std::uint32_t random_;
    int nextCreative_ = 0;
    // the full-screen ad on screen
    int showing_ = -1; ///< index into units_
    float watched_ = 0;
    bool rewardGiven_ = false;
};

/// Installs the house network as the engine's advertising SDK.
HouseAdNetwork& installHouseAds(Engine& engine, HouseAdSettings settings, std::vector<HouseAd> ads);

} // namespace engine
