#pragma once
// Naming a newly rented shop: the sign follows the typed name and the chosen colour,
// and confirming pays the rent and saves the shop.
#include "engine/math/vec.h"

namespace Vellmora {

class GameCanvas;

class ShopNamePanel {
public:
    void Show(GameCanvas& hud);
    void NameChanged(GameCanvas& hud);
    void SelectColor(engine::Color colorCode);
    void Submit(GameCanvas& hud);
};

} // namespace Vellmora
