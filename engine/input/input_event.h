#pragma once
// Raw input as a device reports it, before it becomes per-frame state.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vec.h"

namespace engine {

struct InputEvent {
    enum class Type : std::uint8_t {
        KeyDown,     ///< key (keyboard or mouse button) pressed
        KeyUp,       ///< key released
        PointerMove, ///< pointer at `position` (pixels, origin bottom left), moved by `delta`
        Wheel,       ///< wheel turned by `delta.y` notches (positive away from the user)
        Text,        ///< characters typed (UTF-8) in `text`
        FingerDown,  ///< finger `finger` touched at `position`
        FingerMove,
        FingerUp,
        FocusLost,   ///< the window lost focus: every key counts as released
    };
    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;
    Vec2 position{};
    Vec2 delta{};
    int finger = 0;
    std::string text;
};

/// Where a frame's events come from: the window's devices, or a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events of the frame about to start.
    virtual void poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

} // namespace engine
