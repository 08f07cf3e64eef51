#pragma once
// Keys and mouse buttons, with the display names used in prompts.
#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint16_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};

/// The name shown in prompts: "E", "Space", "LeftShift", "Mouse0".
std::string_view keyName(KeyCode key);
/// The key whose name is `name`, or None.
KeyCode keyFromName(std::string_view name);

inline bool isMouseButton(KeyCode k) { return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2; }
inline KeyCode mouseButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

} // namespace engine
