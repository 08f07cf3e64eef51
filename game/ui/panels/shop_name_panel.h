#pragma once
// Naming a newly rented shop: the sign follows the typed name and the chosen colour
// (its swatch is marked), the panel says what renting costs, and confirming pays the
// rent and saves the shop.
#include "engine/math/vec.h"

namespace Vellmora {

class GameCanvas;

class ShopNamePanel {
public:
    void Show(GameCanvas& hud);
    void NameChanged(GameCanvas& hud);
    void SelectColor(GameCanvas& hud, engine::Color colorCode);
    void Submit(GameCanvas& hud);

private:
    /// Marks the swatch of `color` on the panel, and only that one.
    static void MarkChosen(GameCanvas& hud, engine::Color color);
};

} // namespace Vellmora
