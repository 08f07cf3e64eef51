#pragma once
// The panel that names a newly rented shop and colours its sign, as the shop sees it.
// The HUD implements it and publishes itself.
#include "engine/math/vec.h"
#include "game/core/published.h"

namespace Vellmora {

class ShopNamingPanel {
public:
    virtual ~ShopNamingPanel() = default;
    static ShopNamingPanel* Get() { return Published<ShopNamingPanel>::Get(); }

    virtual void Show_Panel_ShopName() = 0;
    virtual void SelectColor(engine::Color colorCode) = 0;
};

} // namespace Vellmora
