/*
 * Answers the AdSdk interface from plain fields that the test sets, and appends requests to one
 * shared call list. Nothing advances by itself: a load leaves its ready flag alone, and
 * initialize() leaves the SDK uninitialized until the test calls ready(). Call installFakeAdSdk()
 * before the code under test looks up the service.
 */
#pragma once
// An advertising SDK that does only what a test tells it: it records every call (with
// the game time it came at) and lets the test raise the notifications.
#include <string>
#include <vector>

#include "engine/ads/ad_sdk.h"
#include "engine/core/engine.h"

namespace testing_support {

class FakeAdSdk final : public engine::EngineModule, public engine::AdSdk {
public:
    struct Call {
        std::string what; ///< "loadInterstitial", "setHasUserConsent(true)", ...
        double at = 0;    ///< game time
    };
    std::vector<Call> calls;
    bool initialized = false;
    bool consent = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    float bannerPixels = 0;
    bool debugger = false;

    /// The calls named `what`, in order.
    std::vector<double> times(const std::string& what) const {
        std::vector<double> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c.at);
        return out;
    }
    /// The position of the first call named `what`, or -1.
    int indexOf(const std::string& what) const {
        // Comparing two results checks the order of calls, but -1 sorts before any real position,
        // so rule out a missing call first.
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].what == what) return static_cast<int>(i);
        return -1;
    }

    void setSdkKey(const std::string&) override { record("setSdkKey"); }
    void initialize() override { record("initialize"); }
    bool isInitialized() const override { return initialized; }
    void setHasUserConsent(bool c) override {
        consent = c;
        // The value is part of the recorded name, so times() and indexOf() need the full text; a
        // bare "setHasUserConsent" matches nothing.
        record(c ? "setHasUserConsent(true)" : "setHasUserConsent(false)");
    }
    bool hasUserConsent() const override { return consent; }
    void showMediationDebugger() override {
        record("showMediationDebugger");
        debugger = true;
    }
    bool isMediationDebuggerShowing() const override { return debugger; }
    void loadInterstitial(const std::string&) override { record("loadInterstitial"); }
    bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
    void showInterstitial(const std::string&) override {
        record("showInterstitial");
        // Showing uses up the loaded ad; the test must set the flag again for another.
        interstitialReady = false;
    }
    void loadRewardedAd(const std::string&) override { record("loadRewardedAd"); }
    bool isRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void showRewardedAd(const std::string&) override {
        record("showRewardedAd");
        rewardedReady = false;
    }
    void createBanner(const std::string&, engine::BannerPosition) override {
        record("createBanner");
    }
    void setBannerBackgroundColor(const std::string&, engine::Color) override {
        record("setBannerBackgroundColor");
    }
    void showBanner(const std::string&) override { record("showBanner"); }
    void hideBanner(const std::string&) override { record("hideBanner"); }
    float bannerHeight() const override { return bannerPixels; }

    /// The SDK reports that it is ready.
    void ready() {
        // Set before the event goes out, so that a listener asking isInitialized() already gets
        // true.
        initialized = true;
        OnSdkInitialized.invoke({consent});
    }

private:
    // Needs a current engine, because the time comes from its clock.
    void record(std::string what) {
        calls.push_back({std::move(what), engine::Engine::current().clock().time()});
    }
};

inline FakeAdSdk& installFakeAdSdk(engine::Engine& e) {
    // The engine takes ownership, so the returned reference must not be used after the engine is
    // gone.
    FakeAdSdk& sdk = e.addModule(std::make_unique<FakeAdSdk>());
    e.registerService<engine::AdSdk>(sdk);
    return sdk;
}

} // namespace testing_support
