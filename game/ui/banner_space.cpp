/*
 * Converts the banner's height from pixels to canvas units after the frame's updates and lowers
 * the widget's top edge to match, touching the layout only when the height changes.
 */
#include "game/ui/banner_space.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"

namespace Vellmora {

void BannerSpace::onLateUpdate() {
    engine::ui::RectTransform* rt = getComponent<engine::ui::RectTransform>();
    if (!rt) return;
    const KelvaraGames::Managers::AdManager* ads = KelvaraGames::Managers::AdManager::Instance();
    const float pixels = ads ? ads->BannerHeight() : 0.0f;
    const float scale = rt->scaleFactor();
    // A banner of 100 pixels at scale 2 needs 50 units.
    const float wanted = scale > 0 && std::isfinite(pixels) ? pixels / scale : 0.0f;
    if (std::fabs(wanted - inset) < 0.01f) return;
    inset = wanted;
    engine::Vec2 top = rt->offsetMax();
    top.y = -inset;
    rt->setOffsetMax(top);
}

} // namespace Vellmora
