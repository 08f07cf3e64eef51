#pragma once
// The advertising settings of this build: the SDK key and the ad unit identifiers (never
// logged or shown), and the house network's behaviour with the game's own ads.
#include <string>
#include <vector>

#include "engine/ads/house_ads.h"

namespace Vellmora::content {

struct AdUnitSettings {
    std::string sdkKey;
    std::string iosInterstitial, iosRewarded, iosBanner;
    std::string androidInterstitial, androidRewarded, androidBanner;
};
/// The key and the unit identifiers the advertising manager is given.
const AdUnitSettings& adUnitSettings();

/// The house network's settings for a normal run: every load filled after a short wait.
engine::HouseAdSettings houseAdSettings();
/// The game's own advertisements.
std::vector<engine::HouseAd> houseAds();

} // namespace Vellmora::content
