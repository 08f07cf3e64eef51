#include "game/world/shop_script.h"

namespace Vellmora {

void ShopScript::onStart() {} // unbuilt
void ShopScript::TryToRentTheShop() {} // unbuilt
void ShopScript::BuyAndSaveDetails() {} // unbuilt
void ShopScript::CheckDayTime() {} // unbuilt
std::string ShopScript::SignText() const { return {}; } // unbuilt
void ShopScript::SetSignText(const std::string&) {} // unbuilt
void ShopScript::ApplySignColor(engine::Color) {} // unbuilt
void HangingSignScript::onStart() {} // unbuilt
void HangingSignScript::Flip() {} // unbuilt
void Colorscript::Click_Code() {} // unbuilt

} // namespace Vellmora
