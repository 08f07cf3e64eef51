/*
 * Supplies the advertising setup with constant data: the key and unit identifiers, the house
 * network's behaviour, and the texts and colours of its own advertisements. The identifiers live
 * in one shared object, while the other two functions build a fresh value on each call that the
 * caller may alter freely.
 */
#include "content/ads/ad_settings.h"

namespace Vellmora::content {

// The initialisers are positional and follow the struct's declaration: key, then interstitial,
// rewarded and banner for iOS, then the same three for Android. All seven are strings, so swapped
// entries still compile.
const AdUnitSettings& adUnitSettings() {
    // Placeholders until a network account exists: the house network needs no key and
    // accepts any well-formed unit. A build for a real network puts its values here.
    static const AdUnitSettings s{
        "ENTER_YOUR_ADVERTISING_SDK_KEY_HERE",
        "3f1c0a9e5b7d2468",
        "7a2e9c4b1d3f5068",
        "c5d7e9f1a3b50246",
        "9e8d7c6b5a493827",
        "1a2b3c4d5e6f7081",
        "f0e1d2c3b4a59687",
    };
    return s;
}

engine::HouseAdSettings houseAdSettings() {
    engine::HouseAdSettings s;
    s.fillRate = 1.0f;
    s.loadDelay = 1.5f;
    // Together with the full fill rate above, zero here gives the normal run, in which every load
    // is filled.
    s.failLoads = 0;
    s.interstitialCloseDelay = 5.0f;
    s.rewardedLength = 15.0f;
    s.bannerRefresh = 30.0f;
    s.reward = {"Coins", 50};
    return s;
}

std::vector<engine::HouseAd> houseAds() {
    using engine::Color;
    // Each entry is positional too, with the background and accent colours last, both given as
    // 8-bit channels.
    return {
        {"house-wholesale", "Fresh stock every morning",
         "Milk, bread, fruit and fizzy drinks wait at the wholesaler across the road. Buy a "
         "box, carry it in and fill your shelves.",
         "Visit the seller", Color::rgb8(34, 84, 64), Color::rgb8(255, 214, 102)},
        {"house-posters", "Posters pull people in",
         "Every poster on your walls makes passers-by a little more likely to step inside.",
         "Find out more", Color::rgb8(92, 40, 70), Color::rgb8(255, 170, 200)},
        {"house-cleaner", "Too busy to sweep?",
         "Hire a cleaner from the tool panel and keep the floor spotless while you serve.",
         "Hire help", Color::rgb8(30, 60, 110), Color::rgb8(150, 210, 255)},
        {"house-prices", "Price it right",
         "Customers leave a product on the shelf when it costs three times what you paid. "
         "Set each price on the price panel.",
         "Got it", Color::rgb8(110, 60, 24), Color::rgb8(255, 196, 120)},
        {"house-night", "The town sleeps at eight",
         "Customers go home in the evening. Sleep after sunset and open again at eight.",
         "Good night", Color::rgb8(28, 30, 66), Color::rgb8(200, 190, 255)},
    };
}

} // namespace Vellmora::content
