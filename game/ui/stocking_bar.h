#pragma once
// The bar shown while an order box is carried: how to stock the shelf in front and
// how to put the box down, and on the touch scheme the button that stocks.
#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

class StockingBar : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel_Stocking;
    engine::Ref<engine::ui::Text> Text_StockingHint;
    engine::Ref<engine::GameObject> Button_Stock; ///< the touch scheme's way to stock

    void onStart() override;
    void onUpdate() override;
    /// The stock button: one product from the carried box onto the shelf.
    void Click_Button_Stock();

private:
    bool shown_ = false;
    void show(bool on);
};

} // namespace Vellmora
