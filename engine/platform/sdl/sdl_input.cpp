/*
 * Translates SDL events into the engine's input events, in drawable pixels with the origin at the
 * bottom left. Sizes given to setSizes drive the conversion, so they must be kept current as the
 * window changes. Pressed fingers are remembered with their number and last position, as is the
 * mouse when it plays finger 0, so that losing focus can release them all.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <algorithm>

#include "engine/platform/sdl/sdl_keys.h"

namespace engine::sdl {

// Sizes are raised to at least 1, so a zero-sized window cannot cause a division by zero. A
// 1280x720 window with a 2560x1440 drawable gets a scale of 2 on both axes.
void EventTranslator::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
    drawableW_ = std::max(1, drawableW);
    drawableH_ = std::max(1, drawableH);
    scaleX_ = static_cast<float>(drawableW_) / static_cast<float>(std::max(1, windowW));
    scaleY_ = static_cast<float>(drawableH_) / static_cast<float>(std::max(1, windowH));
}

// With that scale and a drawable height of 1440, the point (100, 50) becomes (200, 1340).
Vec2 EventTranslator::toPixels(float x, float y) const {
    // SDL: points from the top left. Engine: pixels from the bottom left.
    return {x * scaleX_, static_cast<float>(drawableH_) - y * scaleY_};
}

int EventTranslator::fingerSlot(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second.slot;
    if (!create) return -1;
    // The lowest free number, like a phone's touch indices. Finger 0 is the mouse's in
    // touch mode.
    int slot = touch ? 1 : 0;
    // With numbers 0 and 2 taken, a new finger gets 1. The search ends because only finitely many
    // are in use.
    for (;; ++slot) {
        bool used = false;
        for (const auto& [k, f] : fingers_) used = used || f.slot == slot;
        if (!used) break;
    }
    fingers_[id] = {slot, {}};
    return slot;
}

// Returns true when the event was dealt with here, even if it was dropped and nothing was added to
// out; false leaves it to the caller.
bool EventTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Held keys repeat in SDL; only the first press goes out.
        if (e.key.repeat) return true;
        ev.key = keyFromSdl(e.key.keysym.sym);
        if (ev.key == KeyCode::None) return true;
        ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        out.push_back(ev);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true; // fingers come as fingers
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vec2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (touch) {
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            // Passes on changes only. A release that arrives after focus loss already lifted the
            // finger is dropped here.
            if (down == mouseFingerDown_) return true;
            mouseFingerDown_ = down;
            mouseFingerAt_ = p;
            ev.type = down ? InputEvent::Type::FingerDown : InputEvent::Type::FingerUp;
            ev.finger = 0;
            ev.position = p;
            out.push_back(ev);
            return true;
        }
        const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                      : e.button.button == SDL_BUTTON_RIGHT ? 1
                      : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                             : -1;
        // Buttons beyond left, right and middle are swallowed.
        if (b < 0) return true;
        ev.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        ev.key = mouseButtonKey(b);
        ev.position = p;
        out.push_back(ev);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        const Vec2 p = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (touch) {
            // A mouse moving with no button held is not a touch, so it sends nothing.
            if (!mouseFingerDown_) return true;
            mouseFingerAt_ = p;
            ev.type = InputEvent::Type::FingerMove;
            ev.finger = 0;
            ev.position = p;
            out.push_back(ev);
            return true;
        }
        ev.type = InputEvent::Type::PointerMove;
        ev.position = p;
        // A difference needs the scale and the flipped y sign, but not the height offset toPixels
        // adds.
        ev.delta = {static_cast<float>(e.motion.xrel) * scaleX_, -static_cast<float>(e.motion.yrel) * scaleY_};
        out.push_back(ev);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        ev.type = InputEvent::Type::Wheel;
        // SDL reports a flipped wheel with opposite signs; this undoes it.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        ev.delta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
        out.push_back(ev);
        return true;
    }
    case SDL_TEXTINPUT:
        ev.type = InputEvent::Type::Text;
        ev.text = e.text.text;
        out.push_back(ev);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a press may claim a number. A move or release of an unknown finger, such as one
        // cleared by focus loss, gets -1 and is dropped.
        const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) return true;
        ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::FingerDown
                  : e.type == SDL_FINGERUP   ? InputEvent::Type::FingerUp
                                             : InputEvent::Type::FingerMove;
        ev.finger = slot;
        // Finger positions are fractions of the window.
        ev.position = {e.tfinger.x * static_cast<float>(drawableW_),
                       (1.0f - e.tfinger.y) * static_cast<float>(drawableH_)};
        // Movement is a fraction too: dy of 0.1 on a height of 1440 gives -144 pixels.
        ev.delta = {e.tfinger.dx * static_cast<float>(drawableW_), -e.tfinger.dy * static_cast<float>(drawableH_)};
        out.push_back(ev);
        // Lifting frees the number for the next finger; otherwise the position is kept for a
        // release on focus loss.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        else fingers_[e.tfinger.fingerId].at = ev.position;
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            ev.type = InputEvent::Type::FocusLost;
            out.push_back(ev);
            // Fingers and the mouse finger are gone with the focus.
            for (const auto& [id, f] : fingers_) {
                InputEvent up;
                up.type = InputEvent::Type::FingerUp;
                up.finger = f.slot;
                up.position = f.at;
                out.push_back(up);
            }
            // Cleared only after the loop has sent each release, which needs the stored number and
            // position.
            fingers_.clear();
            if (mouseFingerDown_) {
                InputEvent up;
                up.type = InputEvent::Type::FingerUp;
                up.finger = 0;
                up.position = mouseFingerAt_;
                out.push_back(up);
                mouseFingerDown_ = false;
            }
            return true;
        }
        // Other window events, such as a resize, are left to the caller.
        return false;
    default: return false;
    }
}

} // namespace engine::sdl
