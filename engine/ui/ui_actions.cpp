/*
 * Lets code find and operate widgets directly, without building pointer events.
 */
#include "engine/ui/ui_actions.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

bool click(Button& button) {
    return button.press();
}

bool click(Toggle& toggle) {
    // The same conditions as Toggle::onPointerClick, so code cannot flip a toggle that a pointer
    // could not.
    if (!toggle.interactable() || !toggle.isActiveAndEnabled()) return false;
    toggle.setIsOn(!toggle.isOn());
    return true;
}

int typeInto(InputField& field, std::string_view text) {
    field.activate();
    // If the field did not take focus, nothing is inserted and the count is 0.
    if (!field.isFocused()) return 0;
    return field.insert(text);
}

void submit(InputField& field) {
    field.deactivate();
}

Button* findButton(const Scene& scene, std::string_view nameOrPath) {
    return findWidget<Button>(scene, nameOrPath);
}

Button* findButtonByLabel(const Scene& scene, std::string_view label) {
    // The label must match exactly; with duplicates, the first button in the scene's search order
    // wins.
    for (Button* b : scene.findObjectsOfType<Button>())
        for (const Text* t : b->gameObject().getComponentsInChildren<Text>())
            if (t->text == label) return b;
    return nullptr;
}

Vec2 screenCenter(const Component& widget) {
    const RectTransform* rt = widget.getComponent<RectTransform>();
    return rt ? rt->screenRect().center() : Vec2{};
}

} // namespace engine::ui
