#include "game/ui/game_canvas.h"

namespace Vellmora {

void GameCanvas::Show_Panel_ShopName() {} // unbuilt
void GameCanvas::InputChange_TextShopName() {} // unbuilt
void GameCanvas::SelectColor(engine::Color) {} // unbuilt
void GameCanvas::Submit_ShopName() {} // unbuilt

} // namespace Vellmora
