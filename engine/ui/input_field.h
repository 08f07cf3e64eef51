#pragma once
// A one-line text box: the shop's name, a price. Tap to focus, type, Return to finish.
//
// The text changes only through typing and setText(), both filtered by the content
// type and the character limit. setText() from code fires onValueChanged when the text
// really changes (use setTextWithoutNotify to fill a field silently); onEndEdit fires
// when editing ends (Return, a press elsewhere, deactivate()).
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/style.h"
#include "engine/ui/transient.h"

namespace engine::ui {

class InputField : public Graphic, public Selectable, public PointerClickHandler {
public:
    enum class ContentType {
        Standard,      ///< any printable character
        IntegerNumber, ///< digits (and a leading '-' when allowNegative)
        DecimalNumber, ///< digits and one '.' (and a leading '-' when allowNegative)
    };

    InputField() { color = palette().track; } // `color` is the box's background
    ContentType contentType = ContentType::Standard;
    bool allowNegative = false;
    /// Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    std::string placeholder;
    float fontSize = style::kFontBody;
    Color textColor = palette().text;
    Color placeholderColor = palette().textMuted;
    Color focusColor = palette().accent;
    float cornerRadius = style::kControlRadius;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string_view s);
    void setTextWithoutNotify(std::string_view s);

    /// Whether `c` may follow `current` under the content type.
    bool accepts(std::string_view current, char32_t c) const;
    /// Adds typed text as the keyboard would: refused characters are dropped, and
    /// nothing is added past the limit. Returns the number of characters accepted.
    int insert(std::string_view typed);
    /// Removes the last character.
    void backspace();

    bool isFocused() const { return focused_; }
    /// Gives this field the keyboard (ends editing in any other field).
    void activate();
    /// Ends editing; fires onEndEdit when the field had the keyboard.
    void deactivate();

    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override;
    void draw(UiPainter& painter, const DrawArgs& args) const override;

private:
    std::string filtered(std::string_view s) const;
    std::string text_;
    Transient<bool> focused_;
};

} // namespace engine::ui
