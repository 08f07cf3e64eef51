#pragma once
// The seller's catalogue panel as the seller sees it: she opens it after her lines
// and closes it when she leaves. The HUD implements it and publishes itself.
#include "game/core/published.h"

namespace Vellmora {

class SellerShopPanel {
public:
    virtual ~SellerShopPanel() = default;
    static SellerShopPanel* Get() { return Published<SellerShopPanel>::Get(); }

    virtual void Show_Panel_SellerShop() = 0;
    virtual void Hide_Panel_SellerShop(bool showHammer) = 0;
};

} // namespace Vellmora
