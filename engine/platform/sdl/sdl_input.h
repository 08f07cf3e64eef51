#pragma once
// SDL events to engine input events: keys and mouse buttons, pointer moves in pixels
// with the origin at the bottom left (y up), the wheel, typed text, fingers, and
// focus loss. With `touch` the mouse plays finger 0 and sends no button events.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/input/input_event.h"

namespace engine::sdl {

class EventTranslator {
public:
    bool touch = false;

    /// Window size in points and drawable size in pixels (for the conversions).
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);
    /// Appends what `e` means to `out`; returns false for events it does not handle.
    bool translate(const SDL_Event& e, std::vector<InputEvent>& out);

private:
    Vec2 toPixels(float x, float y) const;
    int fingerSlot(SDL_FingerID id, bool create);

    float scaleX_ = 1, scaleY_ = 1;
    int drawableW_ = 1, drawableH_ = 1;
    bool mouseFingerDown_ = false;
    Vec2 mouseFingerAt_{};
    struct Finger {
        int slot;
        Vec2 at;
    };
    std::unordered_map<SDL_FingerID, Finger> fingers_;
};

} // namespace engine::sdl
