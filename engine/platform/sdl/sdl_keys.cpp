/*
 * Turns an SDL keycode into the engine's key, first by ranges (letters, digits, number pad 1 to 9,
 * F1 to F12) and then by a switch for single keys. The number pad's digits and Enter give the same
 * keys as the main block, so callers cannot tell them apart.
 */
#include "engine/platform/sdl/sdl_keys.h"

namespace engine::sdl {

KeyCode keyFromSdl(SDL_Keycode k) {
    // Relies on KeyCode keeping each range in one unbroken run, in SDL's order: for SDLK_c, n is 2
    // and the result is two past KeyCode::A.
    auto offset = [](KeyCode first, int n) {
        return static_cast<KeyCode>(static_cast<int>(first) + n);
    };
    if (k >= SDLK_a && k <= SDLK_z) return offset(KeyCode::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return offset(KeyCode::Alpha0, k - SDLK_0);
    // SDL numbers the pad 1 to 9 and then 0, so the pad's 0 needs its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return offset(KeyCode::Alpha1, k - SDLK_KP_1);
    if (k >= SDLK_F1 && k <= SDLK_F12) return offset(KeyCode::F1, k - SDLK_F1);
    switch (k) {
    case SDLK_KP_0:
        return KeyCode::Alpha0;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    // A phone's back key is the touch scheme's Escape: it closes what Escape closes.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return KeyCode::None;
    }
}

} // namespace engine::sdl
