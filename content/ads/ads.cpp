// The advertising manager on a canvas of its own, kept across scene loads: the notice
// before an idle interstitial and the question about personalised ads. Both scenes
// build one; the one made first stays and the other removes itself.
#include "content/ads/ad_settings.h"
#include "content/scene_parts.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"
#include "game/ads/ad_consent.h"
#include "game/ads/ad_manager.h"

namespace Vellmora::content {

using namespace engine::ui;
using KelvaraGames::Managers::AdConsentPrompt;
using KelvaraGames::Managers::AdManager;

namespace {

/// Above the HUD and the menus, below the advertisements themselves.
constexpr int kAdsSortOrder = 40;

engine::GameObject& buildAnnouncement(engine::Transform& root) {
    Image& notice = createPanel(root, "AdsCanvas", {620, 76});
    // Below the banner and the HUD's clock.
    ui::place(notice, {0.5f, 1}, {0, -240}, {620, 76});
    notice.raycastTarget = false;
    ui::label(notice.transform(), "Text", "An ad starts in a moment", style::kFontBody,
              TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, 0}, {580, 60}, true);
    notice.gameObject().setActive(false);
    return notice.gameObject();
}

AdConsentPrompt& buildConsentPrompt(engine::GameObject& owner, engine::Transform& root) {
    AdConsentPrompt& prompt = owner.addComponent<AdConsentPrompt>();
    Image& back = ui::backdrop(root, "Panel_AdConsent");
    Image& card = ui::card(back.transform(), "Card", "Ads in this game", {1100, 640});
    engine::Transform& c = card.transform();
    ui::label(c, "Text_AdConsent",
              "Vellmora Market is free to play and shows ads: a strip at the top of the screen, "
              "a short full-screen ad every few minutes, and ads you may choose to watch for a "
              "reward.\n\nMay the ads be chosen using information about how you use this "
              "device? Your answer changes which ads you see, not how many.\n\nYou can change "
              "this at any time in Settings.",
              style::kFontBody, TextAnchor::UpperLeft, {0, 1}, {50, -110}, {1000, 360})
        .color = palette::kText;
    // The two answers weigh the same.
    Button& no =
        createButton(c, "Button_AdConsentNo", "No, thanks", ButtonKind::Secondary, {470, 96});
    ui::place(no, {0, 0}, {50, 44}, {470, 96});
    no.onClick.addListener(prompt, &AdConsentPrompt::Click_Refuse);
    Button& yes = createButton(c, "Button_AdConsentYes", "Yes, personalise", ButtonKind::Secondary,
                               {470, 96});
    ui::place(yes, {1, 0}, {-50, 44}, {470, 96});
    yes.onClick.addListener(prompt, &AdConsentPrompt::Click_Allow);
    back.gameObject().setActive(false);
    prompt.Panel = back.gameObject();
    return prompt;
}

} // namespace

void buildAds(engine::Scene& scene) {
    Canvas& canvas = createCanvas(scene, "AdManager", kAdsSortOrder);
    engine::GameObject& go = canvas.gameObject();
    AdManager& ads = go.addComponent<AdManager>();
    ads.dontDestroyOnLoad = true;
    const AdUnitSettings& units = adUnitSettings();
    ads.AdSdkKey = units.sdkKey;
    ads.IOSInterstitialAdUnitId = units.iosInterstitial;
    ads.IOSRewardedAdUnitId = units.iosRewarded;
    ads.IOSBannerAdUnitId = units.iosBanner;
    ads.AndroidInterstitialAdUnitId = units.androidInterstitial;
    ads.AndroidRewardedAdUnitId = units.androidRewarded;
    ads.AndroidBannerAdUnitId = units.androidBanner;
    ads.AdsCanvas = buildAnnouncement(canvas.transform());
    ads.ConsentPrompt = buildConsentPrompt(go, canvas.transform());
}

} // namespace Vellmora::content
