/*
 * Plays the part of an ad network on the device itself, with house ads, timers and settings in
 * place of real requests. A unit goes from empty to loading to ready; a full-screen one is then
 * shown and becomes empty again, while a banner keeps its creative until a refresh replaces it.
 * The frame step, afterUpdate(), ends start-up and loads, reads clicks, gives rewards and closes
 * ads. Notices raised by the initialize, load and show calls are queued and run at the end of that
 * step. Drawing is left to the screens object.
 */
#include "engine/ads/house_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/ads/house_ad_screens.h"
#include "engine/input/input.h"

namespace engine {

namespace {

/// A unit identifier is sixteen hexadecimal digits.
bool validUnitId(const std::string& id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

const char* kindName(HouseAdNetwork::Kind k) {
    switch (k) {
    case HouseAdNetwork::Kind::Interstitial:
        return "Interstitial";
    case HouseAdNetwork::Kind::Rewarded:
        return "Rewarded";
    case HouseAdNetwork::Kind::Banner:
        return "Banner";
    }
    return "";
}

const char* stateName(HouseAdNetwork::State s) {
    switch (s) {
    case HouseAdNetwork::State::Empty:
        return "no ad";
    case HouseAdNetwork::State::Loading:
        return "loading";
    case HouseAdNetwork::State::Ready:
        return "ready";
    case HouseAdNetwork::State::Showing:
        return "on screen";
    }
    return "";
}

std::string fixed1(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

} // namespace

// At least one ad must exist, because picks take a remainder by the list's size and shows index
// into it. A seed of 0 becomes 1, since the generator would stay at 0 for good. settings_ must
// stay declared before screens_ and random_, which read it here.
HouseAdNetwork::HouseAdNetwork(Engine& engine, HouseAdSettings settings, std::vector<HouseAd> ads)
    : engine_(engine), settings_(std::move(settings)), ads_(std::move(ads)),
      screens_(std::make_unique<HouseAdScreens>(settings_.bannerHeight)),
      random_(settings_.seed ? settings_.seed : 1u) {
    if (ads_.empty()) ads_.push_back({"house-0", "Advertisement", "", "OK", {}, {}});
}

HouseAdNetwork::~HouseAdNetwork() = default;

// A xorshift generator whose top 24 bits become a number from 0 up to but not including 1. From
// state 1 the three steps give 270369; shifted right by 8 that is 1056, and divided by 16777216
// about 0.00006.
float HouseAdNetwork::nextRandom() {
    std::uint32_t x = random_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_ = x;
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void HouseAdNetwork::post(std::function<void()> call) {
    pending_.push_back(std::move(call));
}

// ---- start-up ----

void HouseAdNetwork::setSdkKey(const std::string& key) {
    // The key is only remembered as given or not: it is never shown or written out.
    keySet_ = !key.empty();
}

void HouseAdNetwork::initialize() {
    if (initialized_) {
        // Asked again (a new manager after the old one went): it is told it is ready.
        const AdSdkConfiguration config{consent_};
        post([this, config] { OnSdkInitialized.invoke(config); });
        return;
    }
    // A second call during start-up neither restarts the wait nor adds a notice.
    if (initializing_) return;
    initializing_ = true;
    initAt_ = now_ + std::max(0.0f, settings_.initDelay);
}

void HouseAdNetwork::setHasUserConsent(bool consent) {
    consent_ = consent;
}

void HouseAdNetwork::showMediationDebugger() {
    screens_->openDiagnostics(diagnosticLines());
}

// ---- units ----

HouseAdNetwork::Unit* HouseAdNetwork::unit(Kind kind, const std::string& id, bool create) {
    for (Unit& u : units_)
        if (u.kind == kind && u.id == id) return &u;
    if (!create) return nullptr;
    // Growing the list may move its units, so pointers and references to them taken earlier must
    // not be used after this.
    units_.push_back({});
    units_.back().kind = kind;
    units_.back().id = id;
    return &units_.back();
}

const HouseAdNetwork::Unit* HouseAdNetwork::unit(Kind kind, const std::string& id) const {
    for (const Unit& u : units_)
        if (u.kind == kind && u.id == id) return &u;
    return nullptr;
}

AdInfo HouseAdNetwork::info(const Unit& u) const {
    AdInfo i;
    i.adUnitIdentifier = u.id;
    i.networkName = "House";
    if (u.creative >= 0 && u.creative < static_cast<int>(ads_.size()))
        i.creativeIdentifier = ads_[static_cast<std::size_t>(u.creative)].id;
    return i;
}

void HouseAdNetwork::load(Kind kind, const std::string& id) {
    auto fail = [this, kind, id](AdErrorCode code, const char* why) {
        const AdErrorInfo e{code, why};
        post([this, kind, id, e] {
            (kind == Kind::Banner ? banner.loadFailed : events(kind).loadFailed).invoke(id, e);
        });
    };
    // Both refusals come before the unit is looked up, so a bad identifier adds no unit here.
    if (!initialized_) return fail(AdErrorCode::NotInitialized, "the SDK is not ready");
    if (!validUnitId(id)) return fail(AdErrorCode::InvalidAdUnitId, "no such ad unit");
    Unit& u = *unit(kind, id, true);
    // A unit loads one ad at a time and keeps a loaded one until it is shown.
    if (u.stats.state != State::Empty) return;
    u.stats.state = State::Loading;
    ++u.stats.loads;
    u.readyAt = now_ + std::max(0.0f, settings_.loadDelay);
}

void HouseAdNetwork::finishLoad(Unit& u) {
    // Copied because a handler called below may load another unit and so move this one in memory.
    const Kind kind = u.kind;
    const std::string id = u.id;
    AdErrorCode code = AdErrorCode::Unspecified;
    // Failures asked for in the settings come first and use up no random number. Otherwise the
    // draw must be below the fill rate: at 0.8 a draw of 0.5 fills and 0.9 does not, and as draws
    // stay under 1, a rate of 1 fills every time.
    if (settings_.failLoads > 0) {
        --settings_.failLoads;
        code = AdErrorCode::NetworkError;
    } else if (!(nextRandom() < std::clamp(settings_.fillRate, 0.0f, 1.0f))) {
        code = AdErrorCode::NoFill;
    }
    if (code != AdErrorCode::Unspecified) {
        // Set before the handlers run, so that one of them can ask for a new load at once. The
        // creative is not cleared, so a banner keeps its old one on view after a failed refresh.
        u.stats.state = State::Empty;
        ++u.stats.failed;
        u.stats.lastError = code;
        const AdErrorInfo e{code,
                            code == AdErrorCode::NoFill ? "no ad to show" : "the request failed"};
        if (kind == Kind::Interstitial) interstitial.loadFailed.invoke(id, e);
        if (kind == Kind::Rewarded) rewarded.loadFailed.invoke(id, e);
        if (kind == Kind::Banner) {
            banner.loadFailed.invoke(id, e);
            // A failed banner tries again after the usual interval; it is looked up anew, as the
            // handler may have moved it.
            if (Unit* b = unit(Kind::Banner, id, false))
                b->refreshAt = now_ + settings_.bannerRefresh;
        }
        return;
    }
    u.stats.state = State::Ready;
    ++u.stats.filled;
    u.creative = nextCreative_;
    // One turn is shared by the units of all kinds: with three ads the filled loads take 0, 1, 2,
    // then 0 again.
    nextCreative_ = (nextCreative_ + 1) % static_cast<int>(ads_.size());
    const AdInfo i = info(u);
    if (kind != Kind::Banner) {
        events(kind).loaded.invoke(id, i);
        return;
    }
    if (Unit* b = unit(Kind::Banner, id, false)) b->refreshAt = now_ + settings_.bannerRefresh;
    banner.loaded.invoke(id, i);
}

void HouseAdNetwork::loadInterstitial(const std::string& adUnitId) {
    load(Kind::Interstitial, adUnitId);
}
void HouseAdNetwork::loadRewardedAd(const std::string& adUnitId) {
    load(Kind::Rewarded, adUnitId);
}

bool HouseAdNetwork::isInterstitialReady(const std::string& adUnitId) const {
    const Unit* u = unit(Kind::Interstitial, adUnitId);
    return u && u->stats.state == State::Ready;
}
bool HouseAdNetwork::isRewardedAdReady(const std::string& adUnitId) const {
    const Unit* u = unit(Kind::Rewarded, adUnitId);
    return u && u->stats.state == State::Ready;
}

void HouseAdNetwork::show(Kind kind, const std::string& id) {
    Unit* u = unit(kind, id, false);
    auto displayFailed = [this, kind, id](AdErrorCode code, AdInfo i) {
        const AdErrorInfo e{code, "the ad could not be shown"};
        post([this, kind, id, e, i] { events(kind).displayFailed.invoke(id, e, i); });
    };
    AdInfo i;
    i.adUnitIdentifier = id;
    i.networkName = "House";
    if (showing_ >= 0) return displayFailed(AdErrorCode::FullscreenAdAlreadyShowing, i);
    if (!u || u->stats.state != State::Ready)
        return displayFailed(AdErrorCode::FullscreenAdNotReady, i);
    u->stats.state = State::Showing;
    // Kept as an index, not a pointer, so that it still holds when the list grows.
    showing_ = static_cast<int>(u - units_.data());
    watched_ = 0;
    rewardGiven_ = false;
    // Opened first, as the update reads from the screen whether the ad is rewarded; the update
    // then gives the opening picture its right countdown.
    screens_->openFullscreen(ads_[static_cast<std::size_t>(u->creative)], kind == Kind::Rewarded);
    screens_->updateFullscreen(
        0, kind == Kind::Rewarded ? settings_.rewardedLength : settings_.interstitialCloseDelay,
        kind == Kind::Rewarded, false);
    i = info(*u);
    post([this, kind, id, i] {
        events(kind).displayed.invoke(id, i);
        events(kind).revenuePaid.invoke(id, i);
    });
}

void HouseAdNetwork::showInterstitial(const std::string& adUnitId) {
    show(Kind::Interstitial, adUnitId);
}
void HouseAdNetwork::showRewardedAd(const std::string& adUnitId) {
    show(Kind::Rewarded, adUnitId);
}

bool HouseAdNetwork::fullscreenShowing() const {
    return showing_ >= 0;
}

bool HouseAdNetwork::diagnosticsShowing() const {
    return screens_->diagnosticsOpen();
}

bool HouseAdNetwork::canClose() const {
    if (showing_ < 0) return false;
    const Unit& u = units_[static_cast<std::size_t>(showing_)];
    // A rewarded ad may be skipped at once; an interstitial after its delay.
    return u.kind == Kind::Rewarded || watched_ >= settings_.interstitialCloseDelay;
}

void HouseAdNetwork::closeFullscreen() {
    if (!canClose()) return;
    endFullscreen(false);
}

void HouseAdNetwork::endFullscreen(bool) {
    if (showing_ < 0) return;
    Unit& u = units_[static_cast<std::size_t>(showing_)];
    const Kind kind = u.kind;
    const std::string id = u.id;
    const AdInfo i = info(u);
    u.stats.state = State::Empty;
    u.creative = -1;
    // With the unit empty and nothing marked as showing before hidden goes out, its handler can
    // load the next ad or show one that is ready.
    showing_ = -1;
    watched_ = 0;
    screens_->closeFullscreen();
    events(kind).hidden.invoke(id, i);
}

// ---- banner ----

void HouseAdNetwork::createBanner(const std::string& adUnitId, BannerPosition) {
    Unit* u = unit(Kind::Banner, adUnitId, true);
    if (u->created) return;
    u->created = true;
    load(Kind::Banner, adUnitId);
}

void HouseAdNetwork::setBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (Unit* u = unit(Kind::Banner, adUnitId, false)) u->background = color;
}

void HouseAdNetwork::showBanner(const std::string& adUnitId) {
    if (Unit* u = unit(Kind::Banner, adUnitId, false)) u->visible = true;
    updateBanner();
}

void HouseAdNetwork::hideBanner(const std::string& adUnitId) {
    if (Unit* u = unit(Kind::Banner, adUnitId, false)) u->visible = false;
    updateBanner();
}

float HouseAdNetwork::bannerHeight() const {
    return screens_->bannerPixels();
}

void HouseAdNetwork::updateBanner() {
    // There is one strip, so the first banner that is wanted and has a creative gets it; with
    // none, the strip is hidden.
    for (const Unit& u : units_) {
        if (u.kind != Kind::Banner || !u.visible || u.creative < 0) continue;
        screens_->showBanner(ads_[static_cast<std::size_t>(u.creative)], u.background);
        return;
    }
    screens_->hideBanner();
}

// ---- the frame ----

void HouseAdNetwork::afterUpdate() {
    // Unscaled time keeps the ads' timers running when the game's own time is slowed or stopped.
    const float dt = engine_.clock().unscaledDeltaTime();
    now_ += dt;

    if (initializing_ && now_ >= initAt_) {
        initializing_ = false;
        initialized_ = true;
        const AdSdkConfiguration config{consent_};
        post([this, config] { OnSdkInitialized.invoke(config); });
    }

    // Goes by index and fetches the unit again after finishLoad(), because handlers may add units
    // and move the list.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        Unit& u = units_[i];
        if (u.stats.state == State::Loading && now_ >= u.readyAt) finishLoad(units_[i]);
        // A banner shows a new creative now and then, loading it like any ad.
        Unit& b = units_[i];
        if (b.kind == Kind::Banner && b.created && b.stats.state != State::Loading &&
            b.refreshAt > 0 && now_ >= b.refreshAt) {
            // A time of 0 means no refresh is planned; the end of the load sets a new one. The
            // state must be empty, or load() would ignore the request, but the creative stays, so
            // the strip keeps showing the old ad meanwhile.
            b.refreshAt = 0;
            b.stats.state = State::Empty;
            load(Kind::Banner, b.id);
        }
    }
    updateBanner();

    // Taken each frame, whether a screen is open or not, so an old click cannot act on a screen
    // opened later.
    const HouseAdScreens::Requests asked = screens_->takeRequests();
    const bool escape = Input::getKeyDown(KeyCode::Escape);
    if (showing_ >= 0) {
        Unit& u = units_[static_cast<std::size_t>(showing_)];
        watched_ += dt;
        const bool rewardedAd = u.kind == Kind::Rewarded;
        if (rewardedAd && !rewardGiven_ && watched_ >= settings_.rewardedLength) {
            // The mark is set before the handler runs and cleared by the next successful show(),
            // so one showing pays once.
            rewardGiven_ = true;
            rewarded.receivedReward.invoke(u.id, settings_.reward, info(u));
        }
        if (asked.fullscreenClicked) events(u.kind).clicked.invoke(u.id, info(u));
        // Asked again because a handler above may have closed the ad.
        if (showing_ >= 0) {
            const Unit& shown = units_[static_cast<std::size_t>(showing_)];
            const float length = shown.kind == Kind::Rewarded ? settings_.rewardedLength
                                                              : settings_.interstitialCloseDelay;
            screens_->updateFullscreen(watched_, length, canClose(), rewardGiven_);
            if ((asked.closeFullscreen || escape) && canClose()) endFullscreen(false);
        }
    } else if (screens_->diagnosticsOpen()) {
        screens_->updateDiagnostics(diagnosticLines());
        if (asked.closeDiagnostics || escape) screens_->closeDiagnostics();
    }
    // The same test as in updateBanner(), so the click goes to the banner that is drawn. Leaving
    // the loop right after the handler matters, as the list may have grown.
    if (asked.bannerClicked)
        for (const Unit& u : units_)
            if (u.kind == Kind::Banner && u.visible && u.creative >= 0) {
                banner.clicked.invoke(u.id, info(u));
                break;
            }

    // Notifications asked for by calls: after this frame's updates, never inside a call.
    std::vector<std::function<void()>> due;
    // Swapped out first: what a handler posts lands in the emptied list and waits for the next
    // frame, instead of growing the one being walked.
    due.swap(pending_);
    for (auto& call : due)
        call();
}

HouseAdNetwork::UnitStats HouseAdNetwork::stats(Kind kind) const {
    // Speaks for the first unit made of this kind; the figures of further ones are not added in.
    for (const Unit& u : units_)
        if (u.kind == kind) return u.stats;
    return {};
}

std::vector<std::string> HouseAdNetwork::diagnosticLines() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("Network: house ads, on this device; ") + (initialized_ ? "ready"
                                                                           : initializing_
                                                                               ? "starting"
                                                                               : "not started"));
    lines.push_back(std::string("SDK key: ") + (keySet_ ? "set" : "missing"));
    lines.push_back(std::string("Personalised ads: ") + (consent_ ? "allowed" : "not allowed"));
    lines.push_back("Fill rate " +
                    std::to_string(static_cast<int>(std::lround(settings_.fillRate * 100))) +
                    " %, loads take " + fixed1(settings_.loadDelay) +
                    " s, failures to come: " + std::to_string(settings_.failLoads));
    lines.push_back("");
    for (Kind k : {Kind::Interstitial, Kind::Rewarded, Kind::Banner}) {
        const UnitStats s = stats(k);
        std::string line = std::string(kindName(k)) + ": " + stateName(s.state) + "; loads " +
                           std::to_string(s.loads) + ", filled " + std::to_string(s.filled) +
                           ", failed " + std::to_string(s.failed);
        if (s.failed > 0) line += " (last: " + std::string(adErrorCodeName(s.lastError)) + ")";
        lines.push_back(line);
    }
    return lines;
}

HouseAdNetwork& installHouseAds(Engine& engine, HouseAdSettings settings,
                                std::vector<HouseAd> ads) {
    // The engine takes the module over; registering it as AdSdk is what lets the game find it
    // without knowing this class. The reference returned stays good while the engine keeps the
    // module.
    HouseAdNetwork& net = engine.addModule(
        std::make_unique<HouseAdNetwork>(engine, std::move(settings), std::move(ads)));
    engine.registerService<AdSdk>(net);
    return net;
}

} // namespace engine
