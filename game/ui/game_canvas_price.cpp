/*
 * Each price-panel operation here passes its own name to Unbuilt::Reached and does nothing else.
 * The product name given to Show_Panel_Product_Price is not read, and no HUD field changes.
 */
#include "game/core/unbuilt.h"
#include "game/ui/game_canvas.h"

namespace Vellmora {

void GameCanvas::Show_Panel_Product_Price(const std::string&) {
    Unbuilt::Reached("GameCanvas::Show_Panel_Product_Price");
} // unbuilt
void GameCanvas::Click_Product_Price_Increase() {
    Unbuilt::Reached("GameCanvas::Click_Product_Price_Increase");
} // unbuilt
void GameCanvas::Click_Product_Price_Decrease() {
    Unbuilt::Reached("GameCanvas::Click_Product_Price_Decrease");
} // unbuilt
void GameCanvas::Click_Product_Price_Save() {
    Unbuilt::Reached("GameCanvas::Click_Product_Price_Save");
} // unbuilt

} // namespace Vellmora
