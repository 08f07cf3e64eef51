#pragma once
// SDL key codes to the engine's keys.
#include <SDL.h>

#include "engine/input/key_code.h"

namespace engine::sdl {

/// The engine key for an SDL key (by the key's label, so prompts match the keyboard);
/// None for keys the engine does not know.
KeyCode keyFromSdl(SDL_Keycode key);

} // namespace engine::sdl
