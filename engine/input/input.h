#pragma once
// Logical input: keys held, pressed and released this frame, the named axes, the
// pointer, touches and typed text. Built once per frame from the source's events.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    Phase phase = Phase::Began;
};

class InputState {
public:
    /// Consumes the frame's events (kept for the widget event system) and updates
    /// held keys, edges, axes, pointer and touches.
    void beginFrame(std::vector<InputEvent> events, float unscaledDelta, Vec2 screenSize);

    bool key(KeyCode k) const { return held_[idx(k)]; }
    bool keyDown(KeyCode k) const { return down_[idx(k)]; }
    bool keyUp(KeyCode k) const { return up_[idx(k)]; }
    /// "Horizontal", "Vertical" (smoothed), "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    float axis(std::string_view name) const;
    /// -1, 0 or 1 for the key axes; the same as axis() for the mouse ones.
    float axisRaw(std::string_view name) const;

    /// Pixels, origin at the bottom left; the screen centre while the cursor is locked.
    Vec2 mousePosition() const;
    /// Pointer movement this frame in pixels (also while locked).
    Vec2 mouseDelta() const { return mouseDelta_; }
    Vec2 scrollDelta() const { return scroll_; }
    const std::string& typedText() const { return text_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<InputEvent>& events() const { return events_; }

    CursorLockMode cursorLock() const { return lock_; }
    void setCursorLock(CursorLockMode mode) { lock_ = mode; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    /// A first finger also works the left mouse button at its position (taps click).
    bool simulateMouseWithTouches = true;

private:
    static std::size_t idx(KeyCode k) { return static_cast<std::size_t>(k); }
    void press(KeyCode k);
    void release(KeyCode k);
    static float stepAxis(float value, float raw, float dt);

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::bitset<kKeys> held_, down_, up_;
    std::vector<InputEvent> events_;
    Vec2 pointer_{};
    Vec2 mouseDelta_{};
    Vec2 scroll_{};
    Vec2 screen_{1280, 720};
    std::string text_;
    std::vector<Touch> touches_;
    int mouseFinger_ = -1;
    float horizontal_ = 0, vertical_ = 0;
    CursorLockMode lock_ = CursorLockMode::None;
    bool cursorVisible_ = true;
};

/// The current engine's input, for components.
namespace Input {
bool getKey(KeyCode k);
bool getKeyDown(KeyCode k);
bool getKeyUp(KeyCode k);
bool getMouseButton(int button);
bool getMouseButtonDown(int button);
bool getMouseButtonUp(int button);
float getAxis(std::string_view name);
float getAxisRaw(std::string_view name);
Vec2 mousePosition();
Vec2 mouseScrollDelta();
const std::vector<Touch>& touches();
CursorLockMode cursorLock();
void setCursorLock(CursorLockMode mode);
bool cursorVisible();
void setCursorVisible(bool visible);
} // namespace Input

} // namespace engine
