#pragma once
// What a player reads on an object: a widget text, a text field's contents or world
// text on it or its children.
#include <string>

#include "engine/core/game_object.h"

namespace app {

/// The first text on `object` or under it; empty when there is none.
std::string visibleText(engine::GameObject& object);

} // namespace app
