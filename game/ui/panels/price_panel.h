#pragma once
// The price panel of one product kind: the selling price, judged against the buying
// price, raised, lowered and saved.
#include <string>

namespace Vellmora {

class GameCanvas;

class PricePanel {
public:
    void Show(GameCanvas& hud, const std::string& productName);
    void Increase(GameCanvas& hud);
    void Decrease(GameCanvas& hud);
    void Save(GameCanvas& hud);
};

} // namespace Vellmora
