// The change entry on the register's panel: digits typed on the keypad, banknotes
// added to what was typed, delete, and confirming the change due.
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/utf8.h"
#include "game/checkout/cash_register.h"
#include "game/core/saturating.h"
#include "game/sound/audio_manager.h"

namespace Vellmora {

namespace {

constexpr float kClickCooldown = 0.25f;
/// The change label takes digits while it is at most this long, symbol included.
constexpr std::size_t kLongestLabelForADigit = 5;

void removeAll(std::string& s, std::string_view what) {
    if (what.empty()) return;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
        s.erase(at, what.size());
}

/// The entered digits read as an amount; none when they are not a whole number of
/// int's range.
std::optional<std::int64_t> amountOf(std::string_view digits) {
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0 || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

void keyPress() {
    if (AudioManager* a = AudioManager::Instance.get()) a->Play_audioClip_KeyboardPress();
}

} // namespace

std::string CashRegister::EnteredDigits() const {
    const engine::TextMesh* label = Text_Change.get();
    if (!label) return {};
    std::string digits = label->text();
    // The empty entry reads as the symbol and 0.
    const std::string symbol = Symbol();
    removeAll(digits, symbol + "0");
    removeAll(digits, symbol);
    // A leading zero never sticks, whatever the symbol (an empty one included).
    digits.erase(0, digits.find_first_not_of('0'));
    return digits;
}

void CashRegister::SetChangeText(std::string text) {
    if (engine::TextMesh* t = Text_Change.get()) t->setText(std::move(text));
}

bool CashRegister::Debounced() {
    const float now = engine::Time::time();
    if (now <= lastTimeClick + kClickCooldown) return true;
    lastTimeClick = now;
    return false;
}

void CashRegister::Click_Button_Keyboard(int i) {
    if (Debounced()) return;
    const engine::TextMesh* label = Text_Change.get();
    if (!label || i < 0 || i > 9) return;
    if (engine::ui::utf8::length(label->text()) > kLongestLabelForADigit) return;
    SetChangeText(Symbol() + EnteredDigits() + std::to_string(i));
    keyPress();
}

void CashRegister::AddBanknote(int Amount) {
    if (Debounced()) return;
    if (!Text_Change) return;
    const std::string digits = EnteredDigits();
    int value = Amount;
    if (!digits.empty()) {
        // Typed digits are at most five; banknotes have no limit, so the sum stops at
        // the top of int rather than wrapping.
        const std::optional<std::int64_t> typed = amountOf(digits);
        value =
            sat::add(Amount, typed ? static_cast<int>(*typed) : std::numeric_limits<int>::max());
    }
    SetChangeText(MoneyText(value));
}

void CashRegister::Click_Button_Remove() {
    if (Debounced()) return;
    engine::TextMesh* label = Text_Change.get();
    if (!label || label->text().empty()) return;
    // Deleting may take the symbol too; the next digit brings it back.
    std::string text = label->text();
    engine::ui::utf8::popBack(text);
    label->setText(std::move(text));
    keyPress();
}

void CashRegister::Click_Button_Process() {
    if (Debounced()) return;
    const std::string digits = EnteredDigits();
    // An empty entry confirms nothing, so a change of 0 is never confirmed.
    if (digits.empty() || stage_ != Stage::AwaitingChange) return;
    const std::optional<std::int64_t> entered = amountOf(digits);
    const std::int64_t due = std::int64_t{CustomerPaid} - TotalPrice;
    if (!entered || *entered != due) {
        // The entry stays as typed, for the player to correct.
        stopRoutine(error_);
        error_ = startRoutine(ShowError());
        return;
    }
    CompleteSale();
}

} // namespace Vellmora
