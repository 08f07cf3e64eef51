#pragma once
// Driving widgets from code: what tests, bots and scripted tutorials use to press and
// type without a pointer. Each does what the matching gesture does, under the same
// conditions (an inactive or non-interactable widget does nothing).
#include <string_view>

#include "engine/core/scene.h"
#include "engine/math/vec.h"

namespace engine::ui {

class Button;
class InputField;
class Toggle;

/// A tap on the button: fires onClick when interactable and active. Returns whether it fired.
bool click(Button& button);
/// A tap on the toggle: flips it when interactable and active. Returns whether it flipped.
bool click(Toggle& toggle);
/// Focuses `field` and types `text` as the keyboard would: characters the content type
/// refuses are dropped and the limit holds. Returns the characters accepted.
int typeInto(InputField& field, std::string_view text);
/// Return on a focused field: ends editing and fires onEndEdit.
void submit(InputField& field);

/// The Button on the active object named `nameOrPath` ("Panel/Buy" for a path), or null.
Button* findButton(const Scene& scene, std::string_view nameOrPath);
/// The first active Button whose label (a Text on it or beneath it) reads `label`.
Button* findButtonByLabel(const Scene& scene, std::string_view label);
/// A component of kind T on the active object named `nameOrPath`, or null.
template <class T> T* findWidget(const Scene& scene, std::string_view nameOrPath) {
    GameObject* g = scene.find(nameOrPath);
    return g ? g->getComponent<T>() : nullptr;
}

/// The screen point (pixels, origin bottom-left) at the centre of a widget's rectangle,
/// where a scripted finger or mouse press lands on it.
Vec2 screenCenter(const Component& widget);

} // namespace engine::ui
