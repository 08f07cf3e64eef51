/*
 * Each operation of the price panel only reports the name of its GameCanvas entry point to
 * Unbuilt::Reached; the canvas and the product name are not used.
 */
#include "game/ui/panels/price_panel.h"

#include "game/core/unbuilt.h"

namespace Vellmora {

void PricePanel::Show(GameCanvas&, const std::string&) {
    Unbuilt::Reached("GameCanvas::Show_Panel_Product_Price");
} // unbuilt
void PricePanel::Increase(GameCanvas&) {
    Unbuilt::Reached("GameCanvas::Click_Product_Price_Increase");
} // unbuilt
void PricePanel::Decrease(GameCanvas&) {
    Unbuilt::Reached("GameCanvas::Click_Product_Price_Decrease");
} // unbuilt
void PricePanel::Save(GameCanvas&) {
    Unbuilt::Reached("GameCanvas::Click_Product_Price_Save");
} // unbuilt

} // namespace Vellmora
