#pragma once
// The price panel as a shelf level's price tag sees it: the tag opens it for the kind
// the level shows. The HUD implements it and publishes itself.
#include <string>

#include "game/core/published.h"

namespace Vellmora {

class ProductPricePanel {
public:
    virtual ~ProductPricePanel() = default;
    static ProductPricePanel* Get() { return Published<ProductPricePanel>::Get(); }

    virtual void Show_Panel_Product_Price(const std::string& productName) = 0;
};

} // namespace Vellmora
