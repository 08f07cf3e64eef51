// What the player clicks on the register's change panel: the keypad's keys and the
// banknotes in the drawer.
#include <string>

#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/sound/audio_manager.h"

namespace Vellmora {

void BanknoteScript::onStart() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (engine::TextMesh* t = Text_Currency.get()) t->setText(gm ? gm->CurrencySymbol : "$");
    const std::string face = std::to_string(Amount);
    if (engine::TextMesh* t = Text_Amount1.get()) t->setText(face);
    if (engine::TextMesh* t = Text_Amount2.get()) t->setText(face);
}

void BanknoteScript::Select_Banknote() {
    if (CashRegister* reg = ParentCashRegister.get()) reg->AddBanknote(Amount);
    if (AudioManager* a = AudioManager::Instance.get()) a->Play_Banknotes();
}

void KeyboardKey::Click() {
    if (engine::ui::Button* button = getComponent<engine::ui::Button>()) button->press();
}

} // namespace Vellmora
