#pragma once
// Keeps a stretched widget (the HUD's play layer) clear of the advertising banner: its
// top edge moves down by the banner's height while the banner is on screen and back
// up when it goes, so the money, the clock and the buttons are never under an ad.
#include "engine/core/component.h"

namespace Vellmora {

class BannerSpace : public engine::Component {
public:
    /// Canvas units kept free at the top now.
    float inset = 0;

    void onLateUpdate() override;
};

} // namespace Vellmora
