/*
 * Builds the house ads' screens in code and keeps them for reuse: showing or opening one fills in
 * its texts and colours and switches its object on, and closing it switches the object off. The
 * objects are made once, by ensure(), which the show and open calls run first; the other calls
 * check their references and do nothing before that. Button clicks do not act here: they set flags
 * in one shared record, which the owner collects with takeRequests() and answers by its own rules.
 * updateFullscreen() relies on openFullscreen() having set whether the ad is rewarded.
 */
#include "engine/ads/house_ad_screens.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_factory.h"

namespace engine {

using namespace engine::ui;

namespace {

/// Above every canvas a game makes.
constexpr int kSortOrder = 1000;
constexpr Vec2 kCard{1280, 720};

// Pins a rect to its parent's top edge at full width. The anchors span x from 0 to 1, so a width
// of 0 in sizeDelta means no wider or narrower than the parent, and the pivot at y = 1 makes the
// height grow downwards.
void anchorTop(RectTransform& rt, float height) {
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, height};
}

Text& text(Transform& parent, const char* name, float size, TextAnchor align, Vec2 anchor, Vec2 pos,
           Vec2 box, bool bold = false) {
    Text& t = createText(parent, name, "", size, align);
    t.rectTransform()->place(anchor, pos, box);
    t.bold = bold;
    return t;
}

/// The small "Ad" badge every advertisement carries.
void adBadge(Transform& parent, Vec2 anchor, Vec2 pos) {
    Image& badge = createImage(parent, "AdBadge", {64, 34}, Color::rgb8(250, 214, 90));
    badge.rectTransform()->place(anchor, pos, {64, 34});
    badge.cornerRadius = 6;
    // Lets clicks pass to what lies behind the badge, so that it leaves no dead spot on the
    // banner's button.
    badge.raycastTarget = false;
    Text& t =
        createText(badge.transform(), "Text", "Ad", style::kFontSmall, TextAnchor::MiddleCenter);
    t.bold = true;
    t.color = Color::rgb8(40, 32, 10);
    t.rectTransform()->stretch();
}

} // namespace

void HouseAdScreens::ensure() {
    if (canvas_) return;
    Scene& kept = Engine::current().scenes().persistentScene();
    Canvas& canvas = createCanvas(kept, "HouseAds", kSortOrder);
    canvas_ = canvas;
    Transform& root = canvas.transform();
    // Each click handler holds its own share of the record, so the flags stay valid for as long as
    // a button needs them, even if this object goes first. The record must be cleared in place,
    // not replaced, or the buttons would write to an old one.
    std::shared_ptr<Requests> requests = requests_;

    // The banner: a strip across the top with the creative in the middle.
    {
        Image& strip = createImage(root, "HouseAd_Banner", {100, bannerUnits_}, Color::black());
        anchorTop(*strip.rectTransform(), bannerUnits_);
        // The whole strip is the button: it takes the pointer itself, while the creative and badge
        // images drawn over it do not.
        strip.raycastTarget = true;
        Button& click = strip.gameObject().addComponent<Button>();
        click.onClick.addListener([requests] { requests->bannerClicked = true; });
        Image& inner =
            createImage(strip.transform(), "Creative", {900, bannerUnits_ - 14}, Color::black());
        inner.rectTransform()->place({0.5f, 0.5f}, {0, 0}, {900, bannerUnits_ - 14});
        inner.cornerRadius = 10;
        inner.raycastTarget = false;
        adBadge(inner.transform(), {0, 0.5f}, {14, 0});
        Text& t = text(inner.transform(), "Text", style::kFontBody, TextAnchor::MiddleLeft,
                       {0, 0.5f}, {96, 0}, {790, bannerUnits_ - 20}, true);
        t.wrap = false;
        bannerText_ = t;
        bannerBack_ = strip;
        banner_ = strip.gameObject();
        // Built but switched off, as building the banner must not show it when another screen was
        // the one asked for.
        strip.gameObject().setActive(false);
    }

    // The full-screen ad: a dark screen that catches the pointer, the creative's card,
    // the close control top right and, for a rewarded ad, how much is left to watch.
    {
        Image& back =
            createImage(root, "HouseAd_Fullscreen", {100, 100}, Color::rgb8(6, 8, 14, 240));
        back.rectTransform()->stretch();
        back.raycastTarget = true;
        Image& card = createImage(back.transform(), "Card", kCard, Color::rgb8(40, 60, 90));
        card.rectTransform()->place({0.5f, 0.5f}, {0, -20}, kCard);
        card.cornerRadius = style::kPanelRadius;
        card.raycastTarget = false;
        Image& stripe = createImage(card.transform(), "Stripe", {kCard.x, 18}, palette().accent);
        stripe.rectTransform()->place({0.5f, 1}, {0, 0}, {kCard.x, 18});
        stripe.raycastTarget = false;
        adBadge(card.transform(), {0, 1}, {40, -48});
        headline_ = text(card.transform(), "Headline", style::kFontHuge, TextAnchor::UpperLeft,
                         {0, 1}, {60, -110}, {kCard.x - 120, 100}, true);
        body_ = text(card.transform(), "Body", style::kFontTitle, TextAnchor::UpperLeft, {0, 1},
                     {60, -230}, {kCard.x - 120, 260});
        Button& action = createButton(card.transform(), "HouseAd_Action", "Find out more",
                                      ButtonKind::Primary, {460, 96});
        action.getComponent<RectTransform>()->place({0.5f, 0}, {0, 60}, {460, 96});
        action.onClick.addListener([requests] { requests->fullscreenClicked = true; });
        // The label is a child made by createButton(); it is kept so that openFullscreen() can put
        // the ad's own words in place of "Find out more".
        action_ = action.gameObject().getComponentInChildren<Text>();

        countdown_ = text(back.transform(), "Countdown", style::kFontBody, TextAnchor::MiddleRight,
                          {1, 1}, {-60, -40}, {700, 60});
        Button& close = createButton(back.transform(), "HouseAd_Close", "Close",
                                     ButtonKind::Secondary, {300, 88});
        close.getComponent<RectTransform>()->place({1, 1}, {-40, -30}, {300, 88});
        close.onClick.addListener([requests] { requests->closeFullscreen = true; });
        closeLabel_ = close.gameObject().getComponentInChildren<Text>();
        close_ = close.gameObject();

        // createBar() returns the moving fill, whose parent is the track. The track is what gets
        // placed and switched on or off, and the fill goes with it.
        Image& fill = createBar(back.transform(), "Progress", {kCard.x, 20});
        GameObject& track = fill.transform().parent()->gameObject();
        track.getComponent<RectTransform>()->place({0.5f, 0}, {0, 60}, {kCard.x, 20});
        progress_ = fill;
        progressTrack_ = track;
        card_ = card;
        cardStripe_ = stripe;
        fullscreen_ = back.gameObject();
        back.gameObject().setActive(false);
    }

    // The diagnostic screen.
    {
        Image& back =
            createImage(root, "HouseAd_Diagnostics", {100, 100}, Color::rgb8(6, 8, 14, 230));
        back.rectTransform()->stretch();
        back.raycastTarget = true;
        Image& card = createPanel(back.transform(), "Card", {1200, 820});
        card.rectTransform()->place({0.5f, 0.5f}, {0, 0}, {1200, 820});
        text(card.transform(), "Title", style::kFontTitle, TextAnchor::MiddleLeft, {0, 1},
             {50, -40}, {900, 60}, true)
            .text = "Ad diagnostics";
        diagnosticText_ = text(card.transform(), "Lines", style::kFontBody, TextAnchor::UpperLeft,
                               {0, 1}, {50, -130}, {1100, 560});
        Button& close = createButton(card.transform(), "HouseAd_DiagnosticsClose", "Close",
                                     ButtonKind::Primary, {320, 88});
        close.getComponent<RectTransform>()->place({0.5f, 0}, {0, 40}, {320, 88});
        close.onClick.addListener([requests] { requests->closeDiagnostics = true; });
        diagnostics_ = back.gameObject();
        back.gameObject().setActive(false);
    }
}

// ---- the banner ----

void HouseAdScreens::showBanner(const HouseAd& ad, Color background) {
    ensure();
    if (Image* b = bannerBack_.get()) b->color = background;
    if (GameObject* g = banner_.get()) {
        // Looked up by name, so this must match the name given in ensure().
        if (Transform* c = g->transform().find("Creative"))
            if (Image* inner = c->gameObject().getComponent<Image>()) inner->color = ad.background;
        g->setActive(true);
    }
    if (Text* t = bannerText_.get()) {
        t->text = ad.headline;
        t->color = ad.accent;
    }
}

void HouseAdScreens::hideBanner() {
    if (GameObject* g = banner_.get()) g->setActive(false);
}

bool HouseAdScreens::bannerVisible() const {
    const GameObject* g = banner_.get();
    return g && g->activeSelf();
}

float HouseAdScreens::bannerPixels() const {
    // Says 0 for a hidden strip, whose rect may still have a height, so that the game does not
    // leave room for nothing.
    if (!bannerVisible()) return 0;
    const Image* b = bannerBack_.get();
    return b ? b->rectTransform()->screenRect().height : 0;
}

// ---- the full-screen ad ----

void HouseAdScreens::openFullscreen(const HouseAd& ad, bool rewarded) {
    ensure();
    if (Image* c = card_.get()) c->color = ad.background;
    if (Image* s = cardStripe_.get()) s->color = ad.accent;
    if (Text* t = headline_.get()) {
        t->text = ad.headline;
        t->color = ad.accent;
    }
    if (Text* t = body_.get()) t->text = ad.body;
    if (Text* t = action_.get()) t->text = ad.action;
    // The bar is for rewarded ads, and its being on is also how updateFullscreen() tells the two
    // kinds apart.
    if (GameObject* p = progressTrack_.get()) p->setActive(rewarded);
    if (GameObject* g = fullscreen_.get()) g->setActive(true);
    *requests_ = Requests{};
}

void HouseAdScreens::updateFullscreen(float watched, float length, bool canClose, bool earned) {
    const bool rewarded = progressTrack_ && progressTrack_->activeSelf();
    // A length of 0 or less counts as fully watched, which also avoids dividing by zero; watching
    // past the end stays at 1.
    if (Image* p = progress_.get())
        p->fillAmount = length > 0 ? std::fmin(1.0f, watched / length) : 1;
    // Rounds up so that the count reaches 0 only when the time is over: of 5 s with 1.2 watched,
    // 3.8 remain and the text says 4, with the bar at 0.24.
    const int left = static_cast<int>(std::ceil(std::fmax(0.0f, length - watched)));
    if (Text* t = countdown_.get()) {
        if (rewarded)
            t->text = earned ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
        else
            t->text = canClose ? "" : "You can close this ad in " + std::to_string(left) + " s";
    }
    // A rewarded ad can be skipped at any time, at the cost of its reward.
    if (GameObject* c = close_.get()) c->setActive(canClose);
    // "Skip" tells the player that leaving now gives up the reward; once it is earned, or for an
    // interstitial, the label is "Close".
    if (Text* t = closeLabel_.get()) t->text = rewarded && !earned ? "Skip" : "Close";
    // With the close button on view the countdown moves 320 units to the left, since both hang
    // from the top right corner and the button is 300 wide.
    if (Text* t = countdown_.get())
        if (RectTransform* rt = t->rectTransform())
            rt->anchoredPosition.x = canClose ? -380.0f : -60.0f;
}

void HouseAdScreens::closeFullscreen() {
    if (GameObject* g = fullscreen_.get()) g->setActive(false);
}

bool HouseAdScreens::fullscreenOpen() const {
    const GameObject* g = fullscreen_.get();
    return g && g->activeSelf();
}

// ---- the diagnostic screen ----

void HouseAdScreens::openDiagnostics(const std::vector<std::string>& lines) {
    // Builds first, because updateDiagnostics() finds no text to fill before that.
    ensure();
    updateDiagnostics(lines);
    if (GameObject* g = diagnostics_.get()) g->setActive(true);
}

void HouseAdScreens::updateDiagnostics(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    if (Text* t = diagnosticText_.get()) t->text = all;
}

void HouseAdScreens::closeDiagnostics() {
    if (GameObject* g = diagnostics_.get()) g->setActive(false);
}

bool HouseAdScreens::diagnosticsOpen() const {
    const GameObject* g = diagnostics_.get();
    return g && g->activeSelf();
}

// Hands over the flags and clears them, so a click is answered once. Several clicks on one button
// between two calls count as one.
HouseAdScreens::Requests HouseAdScreens::takeRequests() {
    const Requests r = *requests_;
    *requests_ = Requests{};
    return r;
}

} // namespace engine
