#include "game/ui/game_canvas.h"

namespace Vellmora {

void GameCanvas::onAwake() {} // unbuilt
void GameCanvas::onStart() {} // unbuilt
void GameCanvas::onUpdate() {} // unbuilt
void GameCanvas::onDestroy() {} // unbuilt
void GameCanvas::UpdateStatus() {} // unbuilt
void GameCanvas::Show_SpendGet(int) {} // unbuilt
void GameCanvas::UpdateHealth() {} // unbuilt
void GameCanvas::UpdateStamina() {} // unbuilt
void GameCanvas::Show_Warning(ItemScript&, const std::string&) {} // unbuilt
void GameCanvas::Show_WarningShort(const std::string&) {} // unbuilt
void GameCanvas::Hide_Warning() {} // unbuilt
void GameCanvas::ShowHint(const std::string&) {} // unbuilt
void GameCanvas::Show_Warning_Not(const std::string&, bool) {} // unbuilt
void GameCanvas::Hide_Warning_Not() {} // unbuilt
void GameCanvas::Show_GrabbingHint() {} // unbuilt
void GameCanvas::Hide_GrabbingHint() {} // unbuilt
void GameCanvas::Show_Blood_Effect() {} // unbuilt
void GameCanvas::Blink() {} // unbuilt
void GameCanvas::Click_ButtonPause() {} // unbuilt
void GameCanvas::Click_Pause() {} // unbuilt
void GameCanvas::Click_Continue() {} // unbuilt
void GameCanvas::Click_Settings() {} // unbuilt
void GameCanvas::Click_Close_Settings() {} // unbuilt
void GameCanvas::Click_Restart() {} // unbuilt
void GameCanvas::Click_BacktoMenu() {} // unbuilt
void GameCanvas::Click_ShowNote() {} // unbuilt
void GameCanvas::Show_GameUI() {} // unbuilt
void GameCanvas::Hide_GameUI() {} // unbuilt
void GameCanvas::Show_Inventory() {} // unbuilt
void GameCanvas::Show_OrderBoxShipment() {} // unbuilt
void GameCanvas::Hide_Inventory() {} // unbuilt
void GameCanvas::Show_Panel_SellerShop() {} // unbuilt
void GameCanvas::Hide_Panel_SellerShop(bool) {} // unbuilt
void GameCanvas::Click_Tab() {} // unbuilt
void GameCanvas::ToogleMap() {} // unbuilt
void GameCanvas::ShowWarningPanel(const std::string&, bool) {} // unbuilt
engine::Routine GameCanvas::BannerClose() { co_return; } // unbuilt
engine::Routine GameCanvas::HintRoutine(std::string) { co_return; } // unbuilt
engine::Routine GameCanvas::BloodRoutine() { co_return; } // unbuilt
void GameCanvas::lockPointer() {} // unbuilt
void GameCanvas::freePointer() {} // unbuilt
bool GameCanvas::isPC() const { return {}; } // unbuilt

} // namespace Vellmora
