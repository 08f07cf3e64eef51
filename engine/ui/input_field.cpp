/*
 * Holds, filters and draws one line of editable text. setText(), setTextWithoutNotify() and
 * insert() decode UTF-8 through next() and keep only the code points that accepts() allows, up to
 * characterLimit. Typing and deleting happen at the end of the text; there is no movable caret.
 * activate() and deactivate() hand focus over through UiModule, and draw() shows the state they
 * leave in focused_.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {
/// Decodes one code point at s[i] and advances i (bad bytes come out as U+FFFD).
char32_t next(std::string_view s, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = utf8::sequenceLength(lead);
    // A sequence cut off by the end of the text uses up the rest and counts as one bad character,
    // so callers' loops still finish.
    if (i + n > s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    // The mask strips the length bits of the lead byte. For C3 A9, n is 2 and the mask 0x1F: 3 <<
    // 6 | 0x29 gives 0xE9.
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return c;
}
} // namespace

// `current` is the text before c, so a minus passes only as the first character and a dot only
// once.
bool InputField::accepts(std::string_view current, char32_t c) const {
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false; // control characters, bad bytes
    const bool digit = c >= '0' && c <= '9';
    const bool leadingMinus = c == '-' && allowNegative && current.empty();
    switch (contentType) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        return digit || leadingMinus;
    case ContentType::DecimalNumber:
        return digit || leadingMinus || (c == '.' && current.find('.') == std::string_view::npos);
    }
    return false;
}

// Each character is judged against what was kept so far: "1-2.3.4" in a decimal field becomes
// "12.34".
std::string InputField::filtered(std::string_view s) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t from = i;
        const char32_t c = next(s, i);
        // The limit counts accepted code points, not bytes; zero or less means no limit.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!accepts(out, c)) continue;
        out.append(s.substr(from, i - from));
        ++count;
    }
    return out;
}

void InputField::setTextWithoutNotify(std::string_view s) {
    text_ = filtered(s);
}

void InputField::setText(std::string_view s) {
    std::string next = filtered(s);
    // Compares after filtering, so giving "12a" to an integer field that holds "12" raises no
    // event.
    if (next == text_) return;
    text_ = std::move(next);
    onValueChanged.invoke(text_);
}

// Appends what is allowed and returns how many characters got in; listeners hear once per call,
// not once per character.
int InputField::insert(std::string_view typed) {
    int accepted = 0;
    std::size_t count = utf8::length(text_);
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t from = i;
        const char32_t c = next(typed, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!accepts(text_, c)) continue;
        text_.append(typed.substr(from, i - from));
        ++count;
        ++accepted;
    }
    if (accepted > 0) onValueChanged.invoke(text_);
    return accepted;
}

void InputField::backspace() {
    if (utf8::popBack(text_)) onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (focused_ || !interactable() || !isActiveAndEnabled()) return;
    if (UiModule* m = UiModule::find()) m->takeFocus(*this); // ends editing elsewhere
    focused_ = true;
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested deactivate() from either returns at once and
    // onEndEdit fires once.
    focused_ = false;
    if (UiModule* m = UiModule::find()) m->releaseFocus(*this);
    onEndEdit.invoke(text_);
}

void InputField::onPointerClick(const PointerEventData&) {
    activate();
}

// Disabling a field during editing ends the edit, so onEndEdit still fires.
void InputField::onDisable() {
    resetSelectionState();
    deactivate();
}

void InputField::draw(UiPainter& p, const DrawArgs& a) const {
    const Color tint = stateTint();
    const Rect& r = a.rect;
    const float radius = cornerRadius * a.scale;
    p.fillRect(r, tinted(color, tint), radius);
    const float border = std::max(1.0f, 2.0f * a.scale);
    // The outline is centred on its path, so the rect is pulled in by half the normal border to
    // keep the stroke at the field's edge.
    p.strokeRect(r.expanded(-border * 0.5f), focused_ ? focusColor : palette().panelBorder,
                 std::max(0.0f, radius - border * 0.5f), focused_ ? border * 1.5f : border);

    const float px = fontSize * a.scale;
    const float pad = 18.0f * a.scale;
    const Rect inner{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad), r.height};
    const bool empty = text_.empty();
    const std::string_view shown = empty ? std::string_view(placeholder) : std::string_view(text_);
    // Measured with the same size and weight as the text() call below, or the caret would drift
    // from the text.
    const float w = font::lineWidth(shown, px, false);
    // A long text scrolls left so that its end (where typing goes) stays in view.
    const float caretRoom = 4.0f * a.scale;
    // With w = 200, room 4 and an inner width of 150 the shift is 54, which puts the text's end 4
    // px before the right edge. A placeholder never scrolls.
    const float shift = !empty && w + caretRoom > inner.width ? w + caretRoom - inner.width : 0.0f;
    const float top = std::round(r.center().y + px * 0.5f);
    p.pushClip(inner);
    p.text({std::round(inner.x - shift), top}, shown, px, false,
           tinted(empty ? placeholderColor : textColor, tint));
    if (focused_) {
        Engine* e = Engine::currentOrNull();
        // Without an engine the time stays 0, which keeps the caret lit.
        const double t = e ? e->clock().unscaledTime() : 0.0;
        if (std::fmod(t, 1.0) < 0.6) { // blink: on for 0.6 s of every second
            // In an empty field the caret stands at the start, not after the placeholder.
            const float x = inner.x - shift + (empty ? 0.0f : w) + 1.0f * a.scale;
            p.fillRect({std::round(x), r.center().y - px * 0.42f, std::max(2.0f, 2.5f * a.scale),
                        px * 0.84f},
                       focusColor);
        }
    }
    p.popClip();
}

} // namespace engine::ui
