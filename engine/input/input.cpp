/*
 * Turns a frame's raw events into state that can be polled. beginFrame clears what belongs to one
 * frame, replays the events in order, then moves the smoothed axes from the keys still held; it
 * has to run once per frame before anything is queried. Held keys, the pointer and live touches
 * carry over between frames. The free functions at the end forward to the current engine's state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {
// Units per second: a key axis takes a third of a second to go from 0 to 1, and as long to fall
// back.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
constexpr float kMouseAxisScale = 0.1f;
} // namespace

void InputState::press(KeyCode k) {
    // Only a change from up to down makes an edge, so repeated KeyDown events for a held key do
    // not. A key pressed and released within one frame has both edges set but is not held.
    if (!held_[idx(k)]) down_[idx(k)] = true;
    held_[idx(k)] = true;
}

void InputState::release(KeyCode k) {
    if (held_[idx(k)]) up_[idx(k)] = true;
    held_[idx(k)] = false;
}

float InputState::stepAxis(float value, float raw, float dt) {
    // Digital axes ease towards their target and snap through zero on reversal.
    if (raw != 0.0f && value != 0.0f && (raw > 0) != (value > 0)) value = 0.0f;
    if (raw != 0.0f) {
        const float d = kAxisSensitivity * dt;
        // Lands exactly on the target once it is within one step, so the value cannot overshoot
        // and jitter. With dt 0.1 the step is 0.3, and a held key gives 0.3, 0.6, 0.9, 1.
        value = std::fabs(raw - value) <= d ? raw : value + (raw > value ? d : -d);
    } else {
        const float d = kAxisGravity * dt;
        value = std::fabs(value) <= d ? 0.0f : value - (value > 0 ? d : -d);
    }
    return std::clamp(value, -1.0f, 1.0f);
}

void InputState::beginFrame(std::vector<InputEvent> events, float dt, Vec2 screen) {
    down_.reset();
    up_.reset();
    mouseDelta_ = {};
    scroll_ = {};
    text_.clear();
    screen_ = screen;
    // Touches that ended last frame go; the rest start as stationary.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = {};
    }

    events_ = std::move(events);
    for (const InputEvent& e : events_) {
        switch (e.type) {
        case InputEvent::Type::KeyDown: press(e.key); break;
        case InputEvent::Type::KeyUp: release(e.key); break;
        case InputEvent::Type::PointerMove:
            pointer_ = e.position;
            mouseDelta_ += e.delta;
            break;
        case InputEvent::Type::Wheel: scroll_ += e.delta; break;
        case InputEvent::Type::Text: text_ += e.text; break;
        case InputEvent::Type::FocusLost:
            // Goes through release so that each held key also gets its up edge, and none stays
            // stuck down.
            for (std::size_t i = 0; i < kKeys; ++i)
                if (held_[i]) release(static_cast<KeyCode>(i));
            break;
        case InputEvent::Type::FingerDown: {
            touches_.push_back({e.finger, e.position, {}, Touch::Phase::Began});
            // Only one finger drives the mouse at a time, and -1 means none does. The pointer
            // jumps to the tap without adding to mouseDelta_, so a tap does not read as a drag.
            if (simulateMouseWithTouches && mouseFinger_ < 0) {
                mouseFinger_ = e.finger;
                pointer_ = e.position;
                press(KeyCode::Mouse0);
            }
            break;
        }
        case InputEvent::Type::FingerMove:
            for (Touch& t : touches_) {
                // An ended touch stays listed until the next frame, so a finger id used again in
                // the same frame must not move the old entry.
                if (t.fingerId != e.finger || t.phase == Touch::Phase::Ended) continue;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                // Began outlasts moves in the same frame, so a new touch is not missed; the
                // movement still adds up in deltaPosition.
                if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
            }
            if (e.finger == mouseFinger_) {
                // The delta needs the old pointer position, so it is added before the pointer is
                // overwritten.
                mouseDelta_ += e.position - pointer_;
                pointer_ = e.position;
            }
            break;
        case InputEvent::Type::FingerUp:
            for (Touch& t : touches_)
                if (t.fingerId == e.finger) {
                    t.position = e.position;
                    // Marked rather than erased, so the end can be seen this frame; the next
                    // beginFrame removes it.
                    t.phase = Touch::Phase::Ended;
                }
            if (e.finger == mouseFinger_) {
                pointer_ = e.position;
                release(KeyCode::Mouse0);
                mouseFinger_ = -1;
            }
            break;
        }
    }

    // Runs after the events, so the axes follow the final held keys; a tap that starts and ends
    // within the frame does not move them.
    horizontal_ = stepAxis(horizontal_, axisRaw("Horizontal"), dt);
    vertical_ = stepAxis(vertical_, axisRaw("Vertical"), dt);
}

float InputState::axisRaw(std::string_view name) const {
    auto pair = [this](KeyCode pos1, KeyCode pos2, KeyCode neg1, KeyCode neg2) {
        float v = 0;
        // Two keys for the same direction count once and opposite ones cancel: D with RightArrow
        // gives 1, D with A gives 0.
        if (key(pos1) || key(pos2)) v += 1;
        if (key(neg1) || key(neg2)) v -= 1;
        return v;
    };
    if (name == "Horizontal")
        return pair(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    if (name == "Vertical")
        return pair(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    // Scaled pixels, neither clamped nor multiplied by the frame time: a move of 25 pixels gives
    // 2.5.
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return scroll_.y * kMouseAxisScale;
    return 0.0f;
}

float InputState::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return axisRaw(name);
}

Vec2 InputState::mousePosition() const {
    // Rounded down to whole pixels: a 1281 by 720 screen gives (640, 360). pointer_ is still
    // updated underneath and shows again on unlocking.
    if (lock_ == CursorLockMode::Locked) return {std::floor(screen_.x / 2), std::floor(screen_.y / 2)};
    return pointer_;
}

namespace Input {
namespace {
// Looked up on each call, so these functions follow whichever engine is current.
InputState& in() { return Engine::current().input(); }
} // namespace
bool getKey(KeyCode k) { return in().key(k); }
bool getKeyDown(KeyCode k) { return in().keyDown(k); }
bool getKeyUp(KeyCode k) { return in().keyUp(k); }
// The range is checked before the button is mapped to a key; a number outside 0 to 2 reads as not
// pressed.
bool getMouseButton(int b) { return b >= 0 && b < 3 && in().key(mouseButtonKey(b)); }
bool getMouseButtonDown(int b) { return b >= 0 && b < 3 && in().keyDown(mouseButtonKey(b)); }
bool getMouseButtonUp(int b) { return b >= 0 && b < 3 && in().keyUp(mouseButtonKey(b)); }
float getAxis(std::string_view name) { return in().axis(name); }
float getAxisRaw(std::string_view name) { return in().axisRaw(name); }
Vec2 mousePosition() { return in().mousePosition(); }
Vec2 mouseScrollDelta() { return in().scrollDelta(); }
const std::vector<Touch>& touches() { return in().touches(); }
CursorLockMode cursorLock() { return in().cursorLock(); }
void setCursorLock(CursorLockMode mode) { in().setCursorLock(mode); }
bool cursorVisible() { return in().cursorVisible(); }
void setCursorVisible(bool visible) { in().setCursorVisible(visible); }
} // namespace Input

} // namespace engine
