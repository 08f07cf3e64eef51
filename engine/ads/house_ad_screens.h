#pragma once
// What the house network draws: the banner strip across the top of the screen, the
// full-screen ad (an interstitial or a rewarded ad) with its close control, and the
// diagnostic screen. They live on one canvas above every other, kept across scene
// loads; a full-screen one catches the pointer so nothing behind it reacts.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/house_ads.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
namespace ui {
class Canvas;
class Image;
class Text;
class RectTransform;
} // namespace ui

class HouseAdScreens {
public:
    explicit HouseAdScreens(float bannerUnits) : bannerUnits_(bannerUnits) {}

    // ---- the banner ----
    void showBanner(const HouseAd& ad, Color background);
    void hideBanner();
    bool bannerVisible() const;
    /// Screen pixels the strip covers while visible.
    float bannerPixels() const;

    // ---- the full-screen ad ----
    void openFullscreen(const HouseAd& ad, bool rewarded);
    /// Brings the countdown, the progress and the close control up to date.
    void updateFullscreen(float watched, float length, bool canClose, bool earned);
    void closeFullscreen();
    bool fullscreenOpen() const;

    // ---- the diagnostic screen ----
    void openDiagnostics(const std::vector<std::string>& lines);
    void updateDiagnostics(const std::vector<std::string>& lines);
    void closeDiagnostics();
    bool diagnosticsOpen() const;

    /// What the player did since the last call (clicks on the screens' buttons).
    struct Requests {
        bool closeFullscreen = false;
        bool fullscreenClicked = false;
        bool bannerClicked = false;
        bool closeDiagnostics = false;
    };
    Requests takeRequests();

private:
    void ensure();

    float bannerUnits_;
    std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
    Ref<ui::Canvas> canvas_;
    Ref<GameObject> banner_, fullscreen_, diagnostics_;
    Ref<ui::Image> bannerBack_, card_, cardStripe_, progress_;
    Ref<ui::Text> bannerText_, headline_, body_, action_, countdown_, closeLabel_, diagnosticText_;
    Ref<GameObject> close_, progressTrack_;
};

} // namespace engine
