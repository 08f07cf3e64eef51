#pragma once
// Picks one of a list of options (graphics quality). A tap opens the list above the
// other widgets; a tap on an option picks it, a tap elsewhere closes the list.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/popup.h"
#include "engine/ui/selectable.h"
#include "engine/ui/style.h"

namespace engine::ui {

class Dropdown : public Graphic, public Selectable, public PointerClickHandler, public Popup {
public:
    Dropdown() { color = palette().surface; } // `color` is the box's background
    Dropdown(const Dropdown& o);
    Dropdown& operator=(const Dropdown&) = delete;

    std::vector<std::string> options;
    float fontSize = style::kFontBody;
    Color textColor = palette().text;
    Color listColor = Color::rgb8(33, 40, 57);
    Color selectedColor = palette().accent;
    float cornerRadius = style::kControlRadius;
    /// Most options shown at once; the list scrolls when there are more.
    int maxVisibleOptions = 6;

    Event<int> onValueChanged;

    int value() const { return value_; }
    /// Clamps to the options; fires onValueChanged when it changes and refreshes the
    /// caption.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void addOptions(const std::vector<std::string>& more);
    /// Removes every option; the value becomes 0 and the caption empty.
    void clearOptions();
    /// Shows the current option in the box (needed after editing `options` directly).
    void refreshShownValue();
    const std::string& captionText() const { return caption_; }

    bool isExpanded() const { return expanded_; }
    void show();
    void hide();
    /// The open list's rectangle, screen pixels (empty when closed).
    Rect listRect() const;
    /// Option under a screen point of the open list, or -1.
    int optionAt(Vec2 screen) const;

    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override;
    void draw(UiPainter& painter, const DrawArgs& args) const override;

    bool popupContains(Vec2 screen) const override;
    void popupPress(const PointerEventData& e) override;
    void popupDrag(const PointerEventData& e) override;
    void popupRelease(const PointerEventData& e) override;
    void popupScroll(float notches) override;
    void drawPopup(UiPainter& painter) const override;
    void closePopup() override { hide(); }

private:
    struct ListLayout {
        Rect list;
        float itemHeight = 0;
        float padding = 0;
        int visible = 0;
    };
    ListLayout listLayout() const;
    void clampScroll();

    int value_ = 0;
    std::string caption_;
    bool expanded_ = false;
    float scroll_ = 0; ///< pixels the open list is scrolled down
    int pressedOption_ = -1;
    float dragged_ = 0; ///< pixels moved since the press in the list
};

} // namespace engine::ui
